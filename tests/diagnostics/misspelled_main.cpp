/*
 * Defines one function, mian, that prints two letters and returns 0.
 */
#include <cstdio>

int mian()
{
    printf("hi");
    return 0;
}
