/*
 * Stores through a pointer, then loads through it for printf.
 */
#include <cstdio>

int main()
{
    int *p = nullptr;
    *p = 5;
    std::printf("%d\n", *p);
}
