/*
 * Passes one pointer to strlen and the size_t result to printf.
 */
#include <cstring>
#include <cstdio>
int main() {
    const char *p = nullptr;
    printf("%zu\n", strlen(p));
}
