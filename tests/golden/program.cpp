#include <iostream>
using namespace std;

// 求两个数的和
int add(int a, int b) {
    return a + b;
}

int main() {
    int x = 12, y = 3.5;
    if (x >= y && !done) {
        cout << "和是" << add(x, y) << endl;
    }
    printf("%d{}\n", -5);
    return 0;
}
