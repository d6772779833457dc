// Each call waits on depth(n + 1), so frames pile up from depth(1).
int depth(int n)
{
    if (n < 0)
        return 0;
    return depth(n + 1) + 1;
}

int main()
{
    return depth(1);
}
