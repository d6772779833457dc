/*
 * Applies an index to a plain int that was just read.
 */
#include <iostream>
using namespace std;
int main()
{
    int a;
    cin >> a;
    cout << a[0];
}
