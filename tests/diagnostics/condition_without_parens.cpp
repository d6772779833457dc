/*
 * A main with one int, one condition and one output line.
 */
#include <iostream>
using namespace std;
int main()
{
    int x = 1;
    if x > 0
        cout << x;
}
