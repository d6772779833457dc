#include "Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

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

// A fresh folder under /tmp that every user may enter, removed at the end.
class SavedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lanque-save-XXXXXX";
        folder_ = mkdtemp(pattern);
        chmod(folder_.c_str(), 0777);
        path_ = folder_ + "/kept.cpp";
        std::string error;
        ASSERT_TRUE(writeFileAtomically(path_, "old", error)) << error;
    }
    void TearDown() override
    {
        chmod(folder_.c_str(), 0700);
        fs::remove_all(folder_);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    struct stat info(const std::string &path) const
    {
        struct stat result {};
        stat(path.c_str(), &result);
        return result;
    }
    // Runs the save in a child process, as the user "nobody" when the test
    // runs as root; the child's exit code: 0 saved, 1 failed.
    int saveAsAnotherUser(const std::string &bytes)
    {
        pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
            _exit(replaceFileContents(path_, bytes).ok() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string folder_;
    std::string path_;
};

// Killed part-way through writing (a file size limit's signal, as from a
// kill or a crash), a save leaves no copy beside the file, whichever way
// it saves.
TEST_F(SavedFile, SaveKilledPartWayLeavesNothingBehind)
{
    for (bool document : {true, false}) {
        pid_t child = fork();
        if (child == 0) {
            rlimit small{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            std::string error;
            std::string bytes(100000, 'n');
            document ? replaceFileContents(path_, bytes).ok() : writeFileAtomically(path_, bytes, error);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
        EXPECT_EQ(names(), std::vector<std::string>{"kept.cpp"}) << (document ? "document" : "atomic");
        EXPECT_EQ(readAll(path_), "old");
    }
}

// Where a temporary file needs a name, one a killed save left behind is
// removed by the next save; one of a save still running stays.
TEST_F(SavedFile, TemporaryFilesOfEndedSavesAreRemoved)
{
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    std::string debris = ".lanque-save-" + std::to_string(gone) + "-x1Yz2Q";
    std::string running = ".lanque-save-" + std::to_string(getppid()) + "-a0b1c2";
    std::ofstream(folder_ + "/" + debris) << "half";
    std::ofstream(folder_ + "/" + running) << "busy";
    EXPECT_TRUE(replaceFileContents(path_, "new").ok());
    EXPECT_EQ(names(), (std::vector<std::string>{running, "kept.cpp"}));
}

// The longest name a folder allows leaves no room for a suffix: the
// temporary name does not grow with it.
TEST_F(SavedFile, LongestNameSaves)
{
    path_ = folder_ + "/" + std::string(251, 'n') + ".cpp";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path_, "first", error)) << error;
    EXPECT_TRUE(replaceFileContents(path_, "second").ok());
    EXPECT_EQ(readAll(path_), "second");
}

// A file with other hard links stays one file: every name sees the new text.
TEST_F(SavedFile, HardLinksStayShared)
{
    std::string other = folder_ + "/other.cpp";
    ASSERT_EQ(link(path_.c_str(), other.c_str()), 0);
    ASSERT_TRUE(replaceFileContents(path_, "new text").ok());
    EXPECT_EQ(readAll(other), "new text");
    EXPECT_EQ(info(path_).st_ino, info(other).st_ino);
}

// Set-user-ID and set-group-ID bits and the owner survive a save.
TEST_F(SavedFile, ModeBitsAndOwnerAreKept)
{
    ASSERT_EQ(chmod(path_.c_str(), 06755), 0);
    ASSERT_TRUE(replaceFileContents(path_, "new").ok());
    EXPECT_EQ(info(path_).st_mode & 07777, 06755u);
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
    EXPECT_EQ(saveAsAnotherUser("by nobody"), 0);
    EXPECT_EQ(readAll(path_), "by nobody");
    EXPECT_EQ(info(path_).st_uid, 0u);
}

// A writable file in a folder where no file may be created is saved in place.
TEST_F(SavedFile, WritableFileInReadOnlyFolderSaves)
{
    ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    EXPECT_EQ(saveAsAnotherUser("in place"), 0);
    EXPECT_EQ(readAll(path_), "in place");
    EXPECT_EQ(names(), std::vector<std::string>{"kept.cpp"});
}

// The new bytes reach the disk before the rename makes them the file: the
// order of the system calls, as strace sees them in a child that saves.
TEST_F(SavedFile, NewBytesAreSyncedBeforeTheRename)
{
    if (const char *target = std::getenv("LANQUE_SAVE_ONLY")) {
        std::string error;
        std::exit(replaceFileContents(target, "synced").ok() && writeFileAtomically(target, "again", error) ? 0 : 1);
    }
    std::string trace = folder_ + "/trace.txt";
    // LeakSanitizer cannot run under a tracer: the child leaves it off.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" LANQUE_SAVE_ONLY=" + path_ + " strace -f -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o " +
                          trace + " /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=SavedFile.NewBytesAreSyncedBeforeTheRename" +
                          " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> calls;
    std::istringstream lines(readAll(trace));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos)
            calls.push_back("sync");
        else if (line.find("rename") != std::string::npos)
            calls.push_back("rename");
    }
    // Three saves (the child's own set-up too): each file synced, renamed,
    // then its folder synced.
    std::vector<std::string> expected;
    for (int save = 0; save < 3; ++save)
        expected.insert(expected.end(), {"sync", "rename", "sync"});
    EXPECT_EQ(calls, expected);
}

} // namespace
