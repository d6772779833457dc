/*
 * Pairs a vector of strings with byLength, which treats strings of equal size as equivalent.
 */
#include <algorithm>
#include <string>
#include <vector>
using namespace std;
bool byLength(const string &a, const string &b)
{
    return a.size() < b.size();
}
int main()
{
    vector<string> v = {"bb", "a"};
    stable_sort(v.begin(), v.end(), byLength());
    return (int)v[0].size();
}
