/*
 * An int set from a call with 3, then a printf of it.
 */
#include <cstdio>

int main()
{
    int x = sqaure(3);
    printf("%d", x);
}
