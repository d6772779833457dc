// Works with one heap int that starts at 3; nothing is printed.
int main()
{
    int *p = new int(3);
    delete p;
    delete p;
}
