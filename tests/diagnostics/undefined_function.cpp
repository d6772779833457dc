/*
 * Declares area and calls it with 2 and 3 inside printf.
 */
#include <cstdio>

int area(int w, int h);

int main()
{
    printf("%d", area(2, 3));
}
