/*
 * Indexes a zeroed local 3 by 4 array with a variable column, then prints the first cell.
 */
#include <iostream>
int main() {
    int a[3][4] = {};
    int j = 5;
    a[1][j] = 1;
    std::cout << a[0][0];
}
