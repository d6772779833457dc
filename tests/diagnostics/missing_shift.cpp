/*
 * One int and one cout line that labels it.
 */
#include <iostream>
using namespace std;
int main()
{
    int a = 1;
    cout << "a = " a << endl;
}
