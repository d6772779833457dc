/*
 * Uses both the dot and the arrow on one node pointer.
 */
#include <iostream>
struct node
{
    int v;
    node *next;
};
int main()
{
    node *p = new node;
    p.v = 1;
    std::cout << p->v;
}
