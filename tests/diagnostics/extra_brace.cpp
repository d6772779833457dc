#include <iostream>
using namespace std;

int main()
{
    int n = 3;
    if (n > 0) {
        cout << n;
    }
    }
    return 0;
}
