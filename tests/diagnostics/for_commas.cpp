/*
 * A one-line loop over i with a print as its body.
 */
#include <iostream>
using namespace std;
int main()
{
    for (int i = 0, i < 3, i++)
        cout << i;
}
