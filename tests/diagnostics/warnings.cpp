/*
 * A helper called with 1, and a long long printed beside its result.
 */
#include <cstdio>

int twice(int x)
{
    int y = x * 2;
}

int main()
{
    long long big = 2147483647 + 1;
    printf("%d %lld", twice(1), big);
}
