/*
 * Position 9 is past the length 3, so insert throws std::out_of_range.
 */
#include <string>
using namespace std;
int main() {
    string s = "abc";
    s.insert(9, "x");
}
