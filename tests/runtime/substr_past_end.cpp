/*
 * Position 10 is past the length 3, so substr throws std::out_of_range.
 */
#include <iostream>
#include <string>
using namespace std;
int main() {
    string s = "abc";
    cout << s.substr(10) << endl;
}
