/*
 * Puts a struct without any operator< into a default priority queue.
 */
#include <bits/stdc++.h>
using namespace std;
struct node
{
    int d, id;
};
int main()
{
    priority_queue<node> q;
    q.push({1, 2});
    cout << q.top().d;
}
