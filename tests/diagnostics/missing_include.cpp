/*
 * A main with a vector of int and a print of its size.
 */
#include <iostream>

int main()
{
    std::vector<int> v;
    std::cout << v.size();
}
