/*
 * A function square that takes an int, and a main that calls it once.
 */
#include <iostream>
using namespace std;

void square(int x)
{
    return x * x;
}

int main()
{
    square(3);
    return 0;
}
