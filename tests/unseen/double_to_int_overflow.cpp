/*
 * Initialises an int from the double literal 1e10, then prints it.
 */
#include <iostream>
using namespace std;
int main()
{
    int big = 1e10;
    cout << big;
}
