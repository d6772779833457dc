/*
 * Groups the comparison from the left: 1 < 2 gives 1, then 1 < 3 holds, so the word is printed.
 */
#include <cstdio>
int main()
{
    int a = 1, b = 2, c = 3;
    if (a < b < c)
        puts("up");
}
