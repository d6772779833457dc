/*
 * Builds a vector of two ints and makes one erase call.
 */
#include <vector>
using namespace std;
int main() {
    vector<int> v{1, 2};
    v.erase(v.end());
}
