/*
 * A vector declaration and two stream statements, with std names used unqualified.
 */
#include <iostream>
#include <vector>
using namespace std;

int main()
{
    vectr<int> v;
    cout << "hi" << endll;
    cuot << 1;
    return 0;
}
