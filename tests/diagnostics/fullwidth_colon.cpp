/*
 * An int reassigned through a conditional expression and then handed to printf.
 */
#include <cstdio>

int main()
{
    int a = 2;
    a = a ? 1 ：0;
    printf("%d", a);
}
