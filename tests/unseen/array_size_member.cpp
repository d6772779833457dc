/*
 * Asks a built-in array for its size through a member call.
 */
#include <iostream>
using namespace std;
int main()
{
    int a[5] = {1, 2, 3};
    cout << a.size();
}
