/*
 * One include line and a main that returns 0.
 */
#include <iostraem>

int main()
{
    return 0;
}
