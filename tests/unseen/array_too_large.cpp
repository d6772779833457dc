/*
 * Declares a global int array of ten billion elements, using the first.
 */
#include <iostream>
using namespace std;
int a[10000000000];
int main()
{
    a[0] = 1;
    cout << a[0];
}
