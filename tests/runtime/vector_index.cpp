/*
 * Uses a variable index to store into a vector of ten ints.
 */
#include <vector>

int main()
{
    std::vector<int> v(10);
    int n = 10;
    v[n] = 1;
}
