/*
 * Adds to a vector through push and returns its first element.
 */
#include <vector>
using namespace std;
int main()
{
    vector<int> v;
    v.push(3);
    return v[0];
}
