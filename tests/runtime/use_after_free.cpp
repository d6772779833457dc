// Takes one heap int through new, delete and a final read.
int main()
{
    int *score = new int(90);
    delete score;
    return *score;
}
