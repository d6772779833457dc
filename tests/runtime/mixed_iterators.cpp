/*
 * Two vectors of two ints each and a single sort call.
 */
#include <vector>
#include <algorithm>
using namespace std;
int main() {
    vector<int> a{1, 2}, b{3, 4};
    sort(a.begin(), b.end());
}
