/*
 * Echoes n and flushes through endl before the branch on a positive n runs.
 */
#include <iostream>

int main()
{
    int n;
    std::cin >> n;
    std::cout << "read " << n << std::endl;
    int *p = nullptr;
    if (n > 0)
        p[n] = 1;
}
