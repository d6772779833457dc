/*
 * A main whose body is a single printf call.
 */
#include <cstdio>

void main()
{
    printf("hi");
}
