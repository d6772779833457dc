#include "CaseFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lanque {
namespace {

class CaseFolderTest : public test::TempFolder {};

TEST(CaseFolderPath, SitsBesideTheTextWithoutItsExtension)
{
#ifdef _WIN32
    EXPECT_EQ(caseFolderFor("C:\\a.b\\题目.cpp"), "C:\\a.b\\题目.tests\\");
    EXPECT_EQ(caseFolderFor("C:\\a.b\\noext"), "C:\\a.b\\noext.tests\\");
#else
    EXPECT_EQ(caseFolderFor("/home/x/题目.cpp"), "/home/x/题目.tests/");
    EXPECT_EQ(caseFolderFor("/home/a.b/noext"), "/home/a.b/noext.tests/");
    EXPECT_EQ(caseFolderFor("/home/x/.hidden"), "/home/x/.hidden.tests/");
    EXPECT_EQ(caseFolderFor("/data/recovery.cpp"), "/data/recovery.tests/");
#endif
}

TEST_F(CaseFolderTest, SavedCasesReadBackAsPlainFiles)
{
    SampleSet set{{{"1 2\n", "3\n"}, {"", "空\r\n"}}, 2000, 256};
    std::string error;
    ASSERT_TRUE(saveCases(path("p.tests/"), set, error)) << error;
    EXPECT_EQ(read("p.tests/1.in"), "1 2\n");
    EXPECT_EQ(read("p.tests/2.out"), "空\r\n");
    SampleSet back = loadCases(path("p.tests/"), error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(back.cases.size(), 2u);
    EXPECT_EQ(back.cases[1].expected, "空\r\n");
    EXPECT_EQ(back.timeLimitMs, 2000);
    EXPECT_EQ(back.memoryLimitMb, 256);
}

// Deleting a case leaves no stale files that would bring it back.
TEST_F(CaseFolderTest, FewerCasesRemoveTheFilesOfTheRest)
{
    std::string error;
    ASSERT_TRUE(saveCases(path("p.tests/"), {{{"a", "b"}, {"c", "d"}, {"e", "f"}}, 1500, {}}, error));
    ASSERT_TRUE(saveCases(path("p.tests/"), {{{"a", "b"}}, {}, {}}, error)) << error;
    SampleSet back = loadCases(path("p.tests/"), error);
    EXPECT_EQ(back.cases.size(), 1u);
    EXPECT_FALSE(back.timeLimitMs);
    ASSERT_TRUE(saveCases(path("p.tests/"), {}, error)) << error;
    EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(CaseFolderTest, HandEditedFoldersRead)
{
    std::filesystem::create_directory(path("h.tests"));
    write("h.tests/1.in", "5\n");          // 1.out missing: expects nothing
    write("h.tests/2.out", "x\n");         // 2.in missing: no input
    write("h.tests/4.in", "unreached\n");  // after the gap at 3
    write("h.tests/limits.ini", "[limits]\ntime=abc\nmemory=64\n");
    std::string error;
    SampleSet set = loadCases(path("h.tests/"), error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(set.cases.size(), 2u);
    EXPECT_EQ(set.cases[0].expected, "");
    EXPECT_EQ(set.cases[1].input, "");
    EXPECT_FALSE(set.timeLimitMs);
    EXPECT_EQ(set.memoryLimitMb, 64);
    EXPECT_TRUE(loadCases(path("none.tests/"), error).cases.empty());
    EXPECT_TRUE(error.empty());
}

#ifndef _WIN32
TEST_F(CaseFolderTest, AnUnreadableCaseIsAnError)
{
    std::filesystem::create_directories(path("f.tests/1.in"));   // a folder where a file should be
    std::string error;
    loadCases(path("f.tests/"), error);
    EXPECT_FALSE(error.empty());
}
#endif

// A link in the folder leading out of it would show another file in the
// panel (1.out -> /etc/shadow): it is refused with the reason, the cases
// before it kept. A link to a file inside the folder reads as that file.
TEST_F(CaseFolderTest, ALinkLeadingOutOfTheFolderIsRefused)
{
    namespace fs = std::filesystem;
    fs::create_directory(path("l.tests"));
    write("secret", "private\n");
    write("l.tests/1.in", "1\n");
    write("l.tests/1.out", "2\n");
    write("l.tests/2.in", "3\n");
    std::error_code code;
    fs::create_symlink("1.out", path("l.tests/2.out"), code);
    if (code)
        GTEST_SKIP() << "no symbolic links here: " << code.message();
    fs::create_symlink(path("secret"), path("l.tests/3.out"));
    write("l.tests/3.in", "5\n");
    fs::create_symlink("../secret", path("l.tests/4.in"));
    std::string error;
    SampleSet set = loadCases(path("l.tests/"), error);
    EXPECT_EQ(error, "3.out 是指向样例文件夹以外的链接，没有读取");
    ASSERT_EQ(set.cases.size(), 2u);
    EXPECT_EQ(set.cases[1].expected, "2\n") << "a link inside the folder is read";
    fs::remove(path("l.tests/3.out"));
    write("l.tests/3.out", "6\n");
    error.clear();
    EXPECT_EQ(loadCases(path("l.tests/"), error).cases.size(), 3u);
    EXPECT_EQ(error, "4.in 是指向样例文件夹以外的链接，没有读取") << "a relative link leading out too";
    fs::remove(path("l.tests/4.in"));
    fs::create_symlink(path("secret"), path("l.tests/limits.ini"));
    write("secret", "[limits]\ntime=5\n");
    error.clear();
    EXPECT_FALSE(loadCases(path("l.tests/"), error).timeLimitMs) << "nor are limits read through one";
}

#ifndef _WIN32
// A save of many case files looks for what a killed save left once, before
// the files, not once a file; what it finds is removed.
TEST_F(CaseFolderTest, ASaveRemovesWhatAKilledSaveLeft)
{
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    std::filesystem::create_directory(path("d.tests"));
    write("d.tests/.lanque-save-" + std::to_string(gone) + "-0", "half");
    std::string error;
    ASSERT_TRUE(saveCases(path("d.tests/"), {{{"1\n", "2\n"}}, std::nullopt, std::nullopt}, error)) << error;
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(path("d.tests")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"1.in", "1.out"}));
}
#endif

// A hand-written limit is a case's limit: never past what set.ini allows.
TEST_F(CaseFolderTest, AHandWrittenTimeLimitIsClamped)
{
    std::filesystem::create_directory(path("t.tests"));
    write("t.tests/limits.ini", "[limits]\ntime=999999999\n");
    std::string error;
    EXPECT_EQ(loadCases(path("t.tests/"), error).timeLimitMs, 3600 * 1000);
}

// 另存为 takes the samples along; the old ones stay where they were.
TEST_F(CaseFolderTest, SaveAsTakesTheCasesAlong)
{
    std::string error;
    ASSERT_TRUE(saveCases(caseFolderFor(path("old.cpp")), {{{"1", "2"}}, 3000, {}}, error));
    ASSERT_TRUE(copyCases(path("old.cpp"), path("new.cpp"), error)) << error;
    SampleSet moved = loadCases(caseFolderFor(path("new.cpp")), error);
    ASSERT_EQ(moved.cases.size(), 1u);
    EXPECT_EQ(moved.cases[0].expected, "2");
    EXPECT_EQ(moved.timeLimitMs, 3000);
    EXPECT_EQ(loadCases(caseFolderFor(path("old.cpp")), error).cases.size(), 1u);
    EXPECT_TRUE(copyCases(path("nothing.cpp"), path("other.cpp"), error));
    EXPECT_FALSE(std::filesystem::exists(caseFolderFor(path("other.cpp"))));
}

} // namespace
} // namespace lanque
