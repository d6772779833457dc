#include <iostream>
using namespace std;
int add(int a, int b)
{
    return a + b;

int main()
{
    cout << add(1, 2);
    return 0;
}
