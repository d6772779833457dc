// One main with two five-element arrays and a constant; it reads no input.
int main()
{
    int a[5] = {1, 2, 3, 4, 5, 6};
    char s[5] = "hello";
    const int N = 10;
    N = 5;
    return a[0] + s[0];
}
