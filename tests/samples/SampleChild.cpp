// A program for the sample runner's tests, one behaviour per first word:
//   echo           copies standard input to standard output
//   silent         prints nothing
//   exit N         ends with status N
//   crash          writes through a null pointer
//   spin           never ends
//   flood          prints forever
//   memory N       touches N megabytes, then prints "ok"
//   family FILE    starts a second copy that spins, writes its process id
//                  to FILE, then spins itself
//   escape FILE HOW  (POSIX) a child leaves the process group (HOW: setsid
//                  or setpgid) and starts a spinning grandchild whose id
//                  goes to FILE; the child and the program then end
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

long startSpinner(const char *self)
{
#ifdef _WIN32
    std::string line = std::string("\"") + self + "\" spin";
    STARTUPINFOA info{};
    info.cb = sizeof info;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &info, &process))
        return -1;
    return static_cast<long>(process.dwProcessId);
#else
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, "spin", static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
#endif
}

#ifndef _WIN32
// The grandchild outlives both its parent and the program.
void escape(const char *self, const char *file, const std::string &how)
{
    pid_t child = fork();
    if (child == 0) {
        if (how == "setsid")
            setsid();
        else
            setpgid(0, 0);
        std::ofstream(file) << startSpinner(self) << "\n";
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}
#endif

[[noreturn]] void spin()
{
    volatile unsigned long counter = 0;
    for (;;)
        counter = counter + 1;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);    // bytes as they are, as on Linux
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "echo") {
        int c;
        while ((c = std::getchar()) != EOF)
            std::putchar(c);
    } else if (mode == "exit" && argc > 2) {
        return std::atoi(argv[2]);
    } else if (mode == "crash") {
        *static_cast<volatile int *>(nullptr) = 1;
    } else if (mode == "spin") {
        spin();
    } else if (mode == "flood") {
        for (;;)
            std::fputs("yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\n", stdout);
    } else if (mode == "memory" && argc > 2) {
        std::vector<char> block(static_cast<size_t>(std::atoi(argv[2])) << 20);
        std::memset(block.data(), 1, block.size());
        std::printf("ok%d\n", block[block.size() / 2]);
#ifndef _WIN32
    } else if (mode == "escape" && argc > 3) {
        escape(argv[0], argv[2], argv[3]);
#endif
    } else if (mode == "family" && argc > 2) {
        std::ofstream(argv[2]) << startSpinner(argv[0]) << "\n";
        spin();
    }
    return 0;
}
