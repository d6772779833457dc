/*
 * Writes and prints an element of a global array named next.
 */
#include <bits/stdc++.h>
using namespace std;
int next[100];
int main()
{
    next[0] = 1;
    cout << next[0];
}
