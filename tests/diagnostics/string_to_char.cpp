/*
 * A main with a char named grade and one cout line.
 */
#include <iostream>
using namespace std;

int main()
{
    char grade = "A";
    cout << grade;
    return 0;
}
