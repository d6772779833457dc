/*
 * Two blocks of the same shape: one word printed, then a return of 0.
 */
#include <iostream>
using namespace std;

int main()
{
    cout << "first";
    return 0;
}

int main()
{
    cout << "second";
    return 0;
}
