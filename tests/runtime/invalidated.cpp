/*
 * Takes an iterator, appends a third element, then reads through the iterator.
 */
#include <vector>
#include <iostream>
using namespace std;
int main() {
    vector<int> v{1, 2};
    auto it = v.begin();
    v.push_back(3);
    cout << *it;
}
