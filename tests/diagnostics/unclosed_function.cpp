#include <cstdio>
int square(int x)
{
    return x * x;
int main()
{
    printf("%%d", square(3));
}
