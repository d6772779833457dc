/*
 * Aborts at the assertion, as x is 0, unless NDEBUG is defined.
 */
#include <cassert>

int main()
{
    int x = 0;
    assert(x > 0);
}
