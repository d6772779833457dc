/*
 * Makes one insert call on a vector, with an iterator and a value.
 */
#include <vector>
using namespace std;
int main() {
    vector<int> v{1,2}, w{3};
    v.insert(w.begin(), 5);
}
