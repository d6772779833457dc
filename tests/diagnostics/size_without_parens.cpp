/*
 * A vector of three ints and an int that main returns.
 */
#include <vector>
using namespace std;
int main()
{
    vector<int> v(3);
    int k = v.size;
    return k;
}
