/*
 * Indexes a three-character string with a variable inside a cout line.
 */
#include <iostream>
#include <string>
using namespace std;
int main() {
    string s = "abc";
    int i = 5;
    cout << s[i] << endl;
}
