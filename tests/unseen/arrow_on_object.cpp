/*
 * Reaches a member of a local struct object through the arrow.
 */
#include <iostream>
struct node
{
    int v;
};
int main()
{
    node a;
    a->v = 1;
    std::cout << a.v;
}
