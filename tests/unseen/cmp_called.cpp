/*
 * Passes cmp() with its call parentheses as the comparator of sort.
 */
#include <bits/stdc++.h>
using namespace std;
bool cmp(int a, int b)
{
    return a > b;
}
int main()
{
    int a[5] = {3, 1, 2, 5, 4};
    sort(a, a + 5, cmp());
    cout << a[0];
}
