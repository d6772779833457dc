/*
 * Calls pop_back on a default-constructed vector of int, with no output.
 */
#include <vector>
using namespace std;
int main() {
    vector<int> v;
    v.pop_back();
}
