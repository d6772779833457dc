/*
 * Calls back on a default-constructed string inside a cout line.
 */
#include <string>
#include <iostream>
using namespace std;
int main() {
    string s;
    cout << s.back();
}
