/*
 * Multiplies coordinate differences held in globals named x1, y1, x2, y2.
 */
#include <bits/stdc++.h>
using namespace std;
double x1, y1, x2, y2;
int main()
{
    cin >> x1 >> y1 >> x2 >> y2;
    cout << (x2 - x1) * (y2 - y1) << endl;
}
