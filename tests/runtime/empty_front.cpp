/*
 * Calls front on a default-constructed vector inside a cout line.
 */
#include <vector>
#include <iostream>
using namespace std;
int main() {
    vector<int> v;
    cout << v.front();
}
