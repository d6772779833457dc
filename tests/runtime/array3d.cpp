/*
 * Uses a variable as the middle index of a global three-dimensional array.
 */
#include <iostream>
int a[2][3][4];
int main() {
    int j = 3;
    a[0][j][1] = 1;
    std::cout << a[0][0][0];
}
