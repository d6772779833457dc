/*
 * Checks opening a source file, editing its text in memory and saving it back, using real files in
 * a temporary folder. The text travels as UTF-8, while the format that open returns lets save
 * restore the file's own bytes, so the two must be handed on together. Refused saves are checked
 * by their outcome or message and, where an old file exists, by its content staying as it was.
 */
#include "DocumentFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace lanque;

namespace {

using DocumentFileTest = test::TempFolder;

const std::string kGbkFile = "// \xC4\xE3\xBA\xC3\r\nint main()\r\n{\r\n}\r\n";   // 你好, CR LF

// Opening, typing at one spot and saving changes the file by just what was
// typed, in the file's own encoding, byte-order mark and line ends.
TEST_F(DocumentFileTest, SavedFileDiffersOnlyByTheTypedText)
{
    struct Case {
        std::string original, typedUtf8, typedInFile;
    };
    // The second file has LF although open is passed CrLf, so its own line ends must win. The
    // third mixes CR LF and LF after a byte-order mark, and both kinds must survive.
    const Case cases[] = {
        {kGbkFile, "好", "\xBA\xC3"},
        {"// 你好\nint main()\n{\n}\n", "好", "好"},
        {"\xEF\xBB\xBF// 你好\r\nint main() {}\n", "x", "x"},
    };
    for (const Case &c : cases) {
        write("a.cpp", c.original);
        OpenedFile opened = DocumentFile::open(path("a.cpp"), LineEnd::CrLf);
        ASSERT_TRUE(opened.ok) << opened.error;
        // The offset is searched separately in text and file because their lengths differ: 你好
        // takes six bytes in UTF-8 but four in the GBK file.
        size_t at = opened.text.find("main");
        std::string edited = opened.text.substr(0, at) + c.typedUtf8 + opened.text.substr(at);
        ASSERT_TRUE(DocumentFile::save(path("a.cpp"), edited, opened.format).ok());
        size_t fileAt = c.original.find("main");
        EXPECT_EQ(read("a.cpp"), c.original.substr(0, fileAt) + c.typedInFile + c.original.substr(fileAt));
    }
    EXPECT_EQ(names(), std::vector<std::string>{"a.cpp"});
}

TEST_F(DocumentFileTest, WhatCannotBeOpenedSaysWhyAndNamesTheFile)
{
    fs::create_directory(path("folder"));
    // The explicit length 8 keeps the bytes after the first NUL, and the literal is split so that
    // the E isn't read as another hex digit of the escape.
    write("binary", std::string("\x7F" "ELF\0\0\xFF\xFE", 8));
    for (const char *name : {"folder", "binary", "missing.cpp"}) {
        OpenedFile opened = DocumentFile::open(path(name), LineEnd::CrLf);
        EXPECT_FALSE(opened.ok) << name;
        EXPECT_NE(opened.error.find(path(name)), std::string::npos) << opened.error;
        EXPECT_EQ(opened.missing, std::string(name) == "missing.cpp");
    }
}

TEST_F(DocumentFileTest, LackingCharacterWritesNothing)
{
    write("a.cpp", kGbkFile);
    OpenedFile opened = DocumentFile::open(path("a.cpp"), LineEnd::CrLf);
    // GBK has no emoji, so naming it here makes the save fail whatever encoding name open
    // reported.
    opened.format.encoding = "GBK";   // as on Chinese Windows
    SavedFile saved = DocumentFile::save(path("a.cpp"), opened.text + "// 😀\r\n", opened.format);
    EXPECT_EQ(saved.outcome, SavedFile::Unencodable);
    EXPECT_EQ(saved.lacking, "😀");
    EXPECT_EQ(saved.line, 5);
    EXPECT_NE(saved.error.find("😀"), std::string::npos) << saved.error;
    EXPECT_EQ(read("a.cpp"), kGbkFile);
    EXPECT_EQ(names(), std::vector<std::string>{"a.cpp"});
}

TEST_F(DocumentFileTest, NewFileIsWrittenInTheNewTextFormat)
{
    ASSERT_TRUE(DocumentFile::save(path("new.cpp"), "int a;\r\n", TextFormat::forNewText()).ok());
    EXPECT_EQ(read("new.cpp"), "int a;\r\n");
}

TEST_F(DocumentFileTest, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    write("a.cpp", "old");
    fs::permissions(path("a.cpp"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SavedFile saved = DocumentFile::save(path("a.cpp"), "new", TextFormat());
    EXPECT_EQ(saved.outcome, SavedFile::Failed);
    EXPECT_NE(saved.error.find(path("a.cpp")), std::string::npos) << saved.error;
    EXPECT_NE(saved.error.find("只读"), std::string::npos) << saved.error;
    EXPECT_EQ(read("a.cpp"), "old");
    fs::permissions(path("a.cpp"), fs::perms::owner_write, fs::perm_options::add);

    saved = DocumentFile::save(path("gone/b.cpp"), "new", TextFormat());
    EXPECT_EQ(saved.outcome, SavedFile::Failed);
    EXPECT_NE(saved.error.find("文件夹不存在"), std::string::npos) << saved.error;
    EXPECT_EQ(names(), std::vector<std::string>{"a.cpp"});
}

#ifndef _WIN32
// A link is written through: the link stays, its target gets the text and
// keeps its permissions.
TEST_F(DocumentFileTest, LinkIsWrittenThroughAndPermissionsKept)
{
    fs::create_directory(path("real"));
    write("real/a.cpp", "old");
    chmod(path("real/a.cpp").c_str(), 0640);
    fs::create_symlink("real/a.cpp", path("link.cpp"));
    ASSERT_TRUE(DocumentFile::save(path("link.cpp"), "new", TextFormat()).ok());
    EXPECT_TRUE(fs::is_symlink(path("link.cpp")));
    EXPECT_EQ(read("real/a.cpp"), "new");
    struct stat info {};
    stat(path("real/a.cpp").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.cpp", "real"}));
}

TEST_F(DocumentFileTest, NewFileGetsTheUsualPermissions)
{
    // The umask holds for the whole process, so the old value is put back after the save. 0666
    // without the 022 bits gives the expected 0644.
    mode_t old = umask(022);
    ASSERT_TRUE(DocumentFile::save(path("new.cpp"), "x", TextFormat()).ok());
    umask(old);
    struct stat info {};
    stat(path("new.cpp").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(DocumentFileTest, FifoIsRefusedWithoutBlocking)
{
    // Opening a FIFO normally waits for the other end, and nobody opens it here, so a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(DocumentFile::open(path("fifo"), LineEnd::Lf).ok);
    EXPECT_EQ(DocumentFile::save(path("fifo"), "x", TextFormat()).outcome, SavedFile::Failed);
}

// A full disk (here a file size limit in a child process) is reported and
// leaves the old file and no temporary file.
TEST_F(DocumentFileTest, FullDiskKeepsTheOldFile)
{
    write("a.cpp", "old");
    pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ kills the process; when it is ignored, a write beyond 1024 bytes
        // fails with an error that save can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        SavedFile saved = DocumentFile::save(path("a.cpp"), std::string(100000, 'n'), TextFormat());
        // The result goes back as the exit status, since a failed expectation in the child
        // wouldn't reach the parent. _exit skips the exit handlers and destructors copied from the
        // test process.
        _exit(saved.error.find("磁盘已满") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read("a.cpp"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"a.cpp"});
}
#endif

} // namespace
