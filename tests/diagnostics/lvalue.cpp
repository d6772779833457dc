/*
 * An int and a remainder test in front of one print.
 */
#include <iostream>
using namespace std;
int main()
{
    int x = 4;
    if (x % 2 = 0)
        cout << "even";
}
