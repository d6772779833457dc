/*
 * Joins two string literals with + to initialise a std::string.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    string s = "hello" + " world";
    cout << s;
}
