/*
 * Switches on a std::string from input, with an integer case label.
 */
#include <iostream>
#include <string>
using namespace std;
int main()
{
    string op;
    cin >> op;
    switch (op)
    {
    case 1:
        break;
    }
}
