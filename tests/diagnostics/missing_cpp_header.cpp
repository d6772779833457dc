/*
 * A three-int array, a sort call and stream output in one main.
 */
#include <iostream>
using namespace std;
int main()
{
    int a[3] = {3, 1, 2};
    sort(a, a + 3);
    cout << setw(5) << a[0] << endI;
    Cout << 1;
    retrun 0;
}
