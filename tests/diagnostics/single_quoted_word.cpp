/*
 * A char variable, a cin line and a comparison in front of one print.
 */
#include <iostream>
using namespace std;

int main()
{
    char answer;
    cin >> answer;
    if (answer == 'yes')
        cout << "ok";
    return 0;
}
