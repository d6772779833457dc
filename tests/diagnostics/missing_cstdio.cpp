// A main holding one int, a printf call and a return.
int main()
{
    int n = 5;
    printf("%d\n", n);
    return 0;
}
