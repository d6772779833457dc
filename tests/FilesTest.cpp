#include "Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace lanque;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saves in a child process held to a file size of `limit` bytes, with the
// signal for an overlong write ignored so the write itself fails. The
// child's exit code: 0 for a reported failure with a reason, 1 for success,
// 2 for a failure without a reason.
int saveUnderSizeLimit(const std::string &path, const std::string &bytes, rlim_t limit)
{
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string error;
        bool saved = writeFileAtomically(path, bytes, error);
        _exit(saved ? 1 : error.empty() ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A save that fails part-way (here at a file size limit, as on a full disk)
// says so and leaves the earlier file whole, with nothing beside it.
TEST(Files, SaveThatFailsPartWayKeepsTheEarlierFile)
{
    char pattern[] = "/tmp/lanque-files-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::string path = folder + "/kept.cpp";
    std::string error;
    const std::string earlier(1000, 'e');
    ASSERT_TRUE(writeFileAtomically(path, earlier, error)) << error;

    EXPECT_EQ(saveUnderSizeLimit(path, std::string(100000, 'n'), 4096), 0);
    std::string kept = readAll(path);
    EXPECT_TRUE(kept == earlier) << "the earlier file now holds " << kept.size() << " bytes";
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept.cpp"});

    EXPECT_EQ(saveUnderSizeLimit(path, "new", 4096), 1);
    EXPECT_EQ(readAll(path), "new");
    fs::remove_all(folder);
}

} // namespace
