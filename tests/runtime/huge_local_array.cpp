// Reserves ten million ints in main's frame, 40 million bytes when an int has four.
int main()
{
    int counts[10000000];
    counts[0] = 1;
    return counts[0] - 1;
}
