/*
 * Orders a priority queue by a non-const member operator< on d.
 */
#include <bits/stdc++.h>
using namespace std;
struct node
{
    int d;
    bool operator<(node b)
    {
        return d > b.d;
    }
};
int main()
{
    priority_queue<node> q;
    q.push({1});
    cout << q.top().d;
}
