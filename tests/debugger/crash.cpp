/*
 * Prints one line, then enters readAt, so main and readAt are both on the stack at the load.
 */
#include <cstdio>

int readAt(int *p)
{
    return *p;
}

int main()
{
    int *p = nullptr;
    std::printf("before\n");
    return readAt(p);
}
