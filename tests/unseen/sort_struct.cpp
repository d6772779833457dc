/*
 * Reads n name and score records, then sorts them without a comparator.
 */
#include <bits/stdc++.h>
using namespace std;
struct stu
{
    string name;
    int score;
};
stu a[100];
int main()
{
    int n;
    cin >> n;
    for (int i = 0; i < n; i++)
        cin >> a[i].name >> a[i].score;
    sort(a, a + n);
    cout << a[0].name;
}
