/*
 * Takes a vector's end iterator and increments it, with no output.
 */
#include <vector>
#include <iostream>
using namespace std;
int main() {
    vector<int> v{1, 2};
    auto it = v.end();
    ++it;
}
