#include <iostream>
using namespace std;

int main()
{
    int a = 1   // the first number
    // then the second
    /* a block
       comment; */

    int b = 2;
    cout << a + b;
    return 0;
}
