/*
 * Compares one input with a global named max, beside namespace std.
 */
#include <iostream>
#include <algorithm>
using namespace std;
int max = 0;
int main()
{
    int a;
    cin >> a;
    if (a > max)
        max = a;
    cout << max << endl;
}
