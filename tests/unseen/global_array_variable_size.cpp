/*
 * Sizes a global array with an ordinary, non-const global int.
 */
#include <iostream>
using namespace std;
int n = 100;
int a[n];
int main()
{
    a[0] = 1;
    cout << a[0];
}
