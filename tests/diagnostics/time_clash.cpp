/*
 * A global int named time, incremented and then passed to printf.
 */
#include <bits/stdc++.h>
using namespace std;
int time = 0;
int main()
{
    time++;
    printf("%%d", time);
}
