/*
 * Calls top on a default-constructed priority queue inside a cout line.
 */
#include <queue>
#include <iostream>
using namespace std;
int main() {
    priority_queue<int> q;
    cout << q.top();
}
