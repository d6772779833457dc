// lanque_startup: the time from starting a program to its first window
// being mapped on the X display, in milliseconds, printed on one line as
// "WALL CPU": the time passed, and the CPU time the program's threads had
// used by then (which the other work of a shared machine does not inflate).
//   lanque_startup PROGRAM [ARGS...]
// The program is ended once its window shows. Exit code 1 when it shows no
// window within 20 seconds or cannot be started.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 20000;

using Clock = std::chrono::steady_clock;

// Asks to hear of every top-level window mapped from now on.
bool watchRoot(xcb_connection_t *connection)
{
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    free(error);
    return error == nullptr;
}

// Waits for a MapNotify until the deadline; false when none came.
bool waitForMap(xcb_connection_t *connection, Clock::time_point deadline)
{
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            free(event);
            if (mapped)
                return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        poll(&watched, 1, static_cast<int>(left > 0 ? left : 0));
    }
    return false;
}

// The CPU time all threads of a running process have used, from the
// kernel's scheduler figures (nanoseconds, first field of schedstat).
double cpuMs(pid_t process)
{
    double ns = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double taskNs = 0;
        if (stat >> taskNs)
            ns += taskNs;
    }
    return ns / 1e6;
}

pid_t start(char **argv)
{
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}

void end(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: lanque_startup PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !watchRoot(connection)) {
        std::fprintf(stderr, "lanque_startup: no X display to watch\n");
        return 2;
    }
    Clock::time_point begin = Clock::now();
    pid_t child = start(argv + 1);
    bool shown = child > 0 && waitForMap(connection, begin + std::chrono::milliseconds(kTimeoutMs));
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    double cpu = shown ? cpuMs(child) : 0;
    if (child > 0)
        end(child);
    xcb_disconnect(connection);
    if (!shown)
        return 1;
    std::printf("%.1f %.1f\n", ms, cpu);
    return 0;
}
