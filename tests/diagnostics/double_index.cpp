/*
 * A ten-element int array, a double and one print, all in main.
 */
#include <iostream>
using namespace std;

int main()
{
    int a[10] = {0};
    double i = 2;
    cout << a[i];
    return 0;
}
