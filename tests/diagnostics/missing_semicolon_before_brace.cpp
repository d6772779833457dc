/*
 * A printf behind a test on a, then the return.
 */
#include <cstdio>

int main()
{
    int a = 1;
    if (a > 0) {
        printf("yes");
    }
    return 0
}
