#include <csignal>

int main()
{
    std::signal(SIGXCPU, SIG_IGN);   // only the hard limit's SIGKILL stops it
    volatile unsigned long long n = 0;
    for (;;)
        ++n;
}
