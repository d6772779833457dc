/*
 * A short main around two ints, a cin line and a cout line.
 */
#include <iostream>
using namespace std;
int main()
{
    int a, b;
    cin >> a, b;
    cout << a + b;
}
