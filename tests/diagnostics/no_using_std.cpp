/*
 * A main whose whole body is one output statement.
 */
#include <iostream>

int main()
{
    cout << "hi" << endl;
}
