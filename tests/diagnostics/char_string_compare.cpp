/*
 * A main that walks the three characters of a string with a counter.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    string s = "abc";
    int n = 0;
    for (int i = 0; i < 3; i++)
        if (s[i] == "a")
            n++;
    cout << n;
}
