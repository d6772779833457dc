/*
 * An int, a blank line, then a printf and a return.
 */
#include <cstdio>

int main()
{
    int a = 1

    printf("%d\n", a);
    return 0;
}
