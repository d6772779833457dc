// Tests for a positive argument; main passes 0 and returns the result.
int sign(int x)
{
    if (x > 0)
        return 1;
}

int main()
{
    return sign(0);
}
