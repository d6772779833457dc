/*
 * Reads two integers and prints their sum on one line.
 */
#include <iostream>

int main()
{
    int a, b;
    std::cin >> a >> b;
    std::cout << a + b << std::endl;
}
