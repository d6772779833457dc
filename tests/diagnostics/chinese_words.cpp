/*
 * Two ints and their sum, with a line of Chinese words ahead of them.
 */
#include <iostream>
using namespace std;

int main()
{
    计算两个数的和
    int a = 1, b = 2;
    cout << a + b;
    return 0;
}
