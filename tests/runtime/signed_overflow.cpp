/*
 * Adds 1 to an int holding INT_MAX and returns a comparison with zero.
 */
#include <climits>

int main()
{
    int big = INT_MAX;
    int sum = big + 1;
    return sum == 0;
}
