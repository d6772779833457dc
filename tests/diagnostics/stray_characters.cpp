/*
 * A printf line with Chinese text and a return make up main.
 */
#include <cstdio>

int main()
{
    printf(“你好”);
    return 0。
}
