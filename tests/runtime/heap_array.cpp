// Allocates ten ints, stores through a variable index, then frees the block.
int main()
{
    int *a = new int[10];
    int i = 10;
    a[i] = 1;
    delete[] a;
}
