#include <iostream>
using namespace std;

int main()
{
    int a = 2, b = 3;
    if ((a + b) * 2 > 5 {
        cout << a;
    }
    return 0;
}
