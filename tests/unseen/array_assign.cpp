/*
 * Assigns one whole int array to another, then prints an element.
 */
#include <iostream>
using namespace std;
int main()
{
    int a[5] = {1, 2, 3, 4, 5}, b[5];
    b = a;
    cout << b[0];
}
