/*
 * Measures a char array in bytes with strlen and prints the text and the count.
 */
#include <cstdio>
#include <cstring>
int main()
{
    char name[20] = "ÖĞÎÄ";
    int count = 0;
    count = std::strlen(name);
    std::printf("%s %d\n", name, count);
    char *p = nullptr;
    return std::strlen(p);
}
