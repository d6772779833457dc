/*
 * Declares a two-dimensional array parameter with both of its bounds empty.
 */
#include <iostream>
using namespace std;
void show(int g[][], int n)
{
    cout << g[0][0];
}
int main()
{
}
