/*
 * Takes the address of a local int and passes it to delete.
 */
#include <iostream>
int main() {
    int x = 1;
    int *p = &x;
    delete p;
}
