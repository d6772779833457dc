/*
 * A main with one std::string local and a single return.
 */
#include <string>

int main()
{
    std::string s = "abc";
    return s.lenght();
}
