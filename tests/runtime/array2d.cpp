/*
 * Indexes a global 3 by 4 array with a variable row, then prints the first cell.
 */
#include <iostream>
int a[3][4];
int main() {
    int i = 3;
    a[i][0] = 1;
    std::cout << a[0][0];
}
