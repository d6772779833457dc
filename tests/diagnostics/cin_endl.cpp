/*
 * A main that uses one int with cin and cout.
 */
#include <iostream>
using namespace std;

int main()
{
    int n;
    cin >> n >> endl;
    cout << n;
    return 0;
}
