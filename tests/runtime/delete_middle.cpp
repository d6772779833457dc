/*
 * Allocates four ints and passes delete[] a pointer derived from that block.
 */
#include <iostream>
int main() {
    int *p = new int[4];
    delete[] (p + 1);
}
