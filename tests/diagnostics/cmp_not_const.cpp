/*
 * A priority queue of one struct type, ordered through that struct's own operator<.
 */
#include <queue>
struct job
{
    int t;
    bool operator<(job &o) { return t > o.t; }
};
int main()
{
    std::priority_queue<job> q;
    q.push(job{1});
    return q.top().t;
}
