// Counts upward without end; volatile keeps each increment as a real memory access.
int main()
{
    volatile long turns = 0;
    while (true)
        ++turns;
}
