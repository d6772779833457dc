/*
 * The call to at checks index 12 against the size 10 and throws std::out_of_range.
 */
#include <vector>

int main()
{
    std::vector<int> v(10);
    int n = 12;
    return v.at(n);
}
