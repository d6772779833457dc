/*
 * Uses C string, maths and stdlib functions next to stream output.
 */
#include <iostream>
using namespace std;

int main()
{
    char s[20] = "abc";
    printf("%d\n", (int)strlen(s));
    cout << sqrt(2.0) << abs(-3) << rand();
    memset(s, 0, sizeof s);
    return 0;
}
