// Fills an int array from its loop index, then returns a[3] - 3.
int main()
{
    int a[10];
    for (int i = 0; i <= 10; i++)
        a[i] = i;
    return a[3] - 3;
}
