/*
 * A main with an int named total and one cout line.
 */
#include <iostream>
using namespace std;

int main()
{
    int total = 0;
    cout << totl << endl;
}
