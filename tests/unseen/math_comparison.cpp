/*
 * Tests an input against 1 and 10 in one chained comparison.
 */
#include <iostream>
using namespace std;
int main()
{
    int x;
    cin >> x;
    if (1 <= x <= 10)
        cout << "yes";
}
