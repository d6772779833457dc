/*
 * Two blocks that print pass and fail, around a score of 70.
 */
#include <iostream>
using namespace std;

int main()
{
    int score = 70;
    if (score >= 60);
    {
        cout << "pass";
    }
    else
    {
        cout << "fail";
    }
    return 0;
}
