/*
 * One int declaration followed by a printf of its value.
 */
#include <cstdio>

int main()
{
    int a = 1；
    printf("%d", a);
}
