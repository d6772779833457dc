/*
 * Two ints, 6 and 3, and one cout line that uses both.
 */
#include <iostream>
using namespace std;

int main()
{
    int a = 6, b = 3;
    cout << a \ b;
    return 0;
}
