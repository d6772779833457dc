/*
 * readValue yields the constant 42; main has an int and one output line.
 */
#include <iostream>
using namespace std;

int readValue()
{
    return 42;
}

int main()
{
    int x = readValue;
    cout << x << readValue << endl;
    return 0;
}
