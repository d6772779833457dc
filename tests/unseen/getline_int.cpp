/*
 * Hands getline an int as the destination for the line read.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    int n;
    getline(cin, n);
    cout << n;
}
