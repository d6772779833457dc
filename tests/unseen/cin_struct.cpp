/*
 * Extracts a whole two-int struct from cin in one step.
 */
#include <iostream>
using namespace std;
struct point
{
    int x, y;
};
int main()
{
    point p;
    cin >> p;
    cout << p.x;
}
