/*
 * One main scope with two int declarations and a print after each.
 */
#include <iostream>
using namespace std;

int main()
{
    int n = 1;
    cout << n;
    int n = 2;
    cout << n;
    return 0;
}
