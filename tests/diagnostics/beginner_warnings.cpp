/*
 * Pairs a small area function with a main that mixes scanf, printf and cout.
 */
#include <cstdio>
#include <iostream>
using namespace std;

int area(int w, int h)
{
    if (w > 0)
        return w * h;
}

int main()
{
    int n, sum;
    double avg = 2.5;
    scanf("%d", n);
    for (int i = 0; i < n; i++)
        sum += i;
    if (n = 0)
        printf("%d\n", avg);
    cout << area << sum << endl;
    return 0;
}
