/*
 * Initialises an int from s.length, written without its call parentheses.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    string s = "abc";
    int n = s.length;
    cout << n;
}
