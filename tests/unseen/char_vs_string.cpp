/*
 * Compares a char read from input with the string literal "y".
 */
#include <iostream>
using namespace std;
int main()
{
    char c;
    cin >> c;
    if (c == "y")
        cout << "ok";
}
