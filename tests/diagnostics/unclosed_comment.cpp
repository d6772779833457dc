#include <iostream>
using namespace std;

/* print a greeting
int main()
{
    cout << "hi";
    return 0;
}
