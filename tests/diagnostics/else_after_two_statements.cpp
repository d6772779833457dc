/*
 * An if and an else on the sign of n, which starts at 5.
 */
#include <iostream>
using namespace std;

int main()
{
    int n = 5;
    if (n > 0)
        cout << "positive";
        n = 0;
    else
        cout << "not positive";
    return 0;
}
