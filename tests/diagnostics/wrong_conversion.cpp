/*
 * An int, a std::string and a return inside one main.
 */
#include <string>

int main()
{
    int n = "12";
    std::string s = 5.0;
    return n;
}
