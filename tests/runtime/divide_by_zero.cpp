/*
 * Puts an integer division of two locals into one output line.
 */
#include <iostream>

int main()
{
    int total = 10, count = 0;
    std::cout << total / count << std::endl;
}
