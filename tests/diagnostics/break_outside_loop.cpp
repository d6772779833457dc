/*
 * A main built around one integer and a test for negative values.
 */
#include <iostream>
using namespace std;

int main()
{
    int n;
    cin >> n;
    if (n < 0)
        break;
    cout << n;
    return 0;
}
