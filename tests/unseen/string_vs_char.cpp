/*
 * Compares a whole std::string from input with a single character literal.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    string s;
    cin >> s;
    if (s == 'a')
        cout << "ok";
}
