/*
 * One int, one cout line and a return make up this main.
 */
#include <iostream>
using namespace std;
int main()
{
    int n = 5;
    cout << n << endl
    return 0;
}
