/*
 * One tree node on the heap and one on the stack, with a printf for each.
 */
#include <cstdio>
struct tree
{
    int key;
    tree *left;
};
int main()
{
    tree *root = new tree{1, nullptr};
    printf("%%d", root.key);
    tree t{2, nullptr};
    printf("%%d", t->key);
}
