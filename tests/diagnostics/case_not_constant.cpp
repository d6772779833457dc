/*
 * A main with a switch on n that has one case and no default.
 */
#include <iostream>
using namespace std;

int main()
{
    int n, one = 1;
    cin >> n;
    switch (n) {
    case one:
        cout << "one";
        break;
    }
    return 0;
}
