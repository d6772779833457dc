// Counts without end; volatile makes each pass read and write memory.
int main()
{
    volatile unsigned long n = 0;
    while (true)
        n = n + 1;
}
