/*
 * Calls pop on a default-constructed stack of int, with no output.
 */
#include <stack>
using namespace std;
int main() {
    stack<int> s;
    s.pop();
}
