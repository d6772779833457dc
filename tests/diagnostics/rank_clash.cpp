/*
 * A global array named rank beside using namespace std, indexed in main.
 */
#include <bits/stdc++.h>
using namespace std;
int rank[105];
int main()
{
    rank[1] = 2;
    rank[2] = rank[1] + 1;
    cout << rank[2];
}
