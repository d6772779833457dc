/*
 * A set of a two-int struct and one insert with a braced value.
 */
#include <set>
using namespace std;
struct point
{
    int x, y;
};
int main()
{
    set<point> s;
    s.insert({1, 2});
}
