// The Windows forms of the platform services, through the real Windows API
// (under Wine in the test set-up, with code page 936).
#include "ChildProcess.h"
#include "CodePage.h"
#include "Files.h"
#include "NumberText.h"
#include "PrivateDir.h"
#include "SearchPath.h"
#include "Settings.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;
using namespace lanque;
using namespace std::string_literals;

namespace {

// A fresh folder under the temporary-files folder, removed afterwards.
class WindowsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here leaves SetUp at once, and the test body is then not run, so no
        // test works with an empty folder_.
        PrivateDir temp = privateTempDir();
        ASSERT_TRUE(temp.ok()) << temp.error;
        // The process id and the test name keep two runs, or two tests of one run, out of each
        // other's folder. The closing backslash stays part of folder_, so tests append a bare file
        // name to it.
        folder_ = temp.path + "lanque-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // With an error code remove_all reports instead of throwing, so a file that is still held
        // open cannot turn the clean-up into a test failure.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void write(const std::string &name, const std::string &bytes)
    {
        // Binary mode keeps "\r\n" and GBK bytes as given. The temporary stream closes at the end
        // of the statement, so the file is complete before the code under test opens it.
        std::ofstream(folder_ + name, std::ios::binary) << bytes;
    }
    // Returns the bytes untranslated; a file that cannot be opened reads as an empty string.
    std::string read(const std::string &name)
    {
        std::ifstream in(folder_ + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string folder_;
};

TEST(WindowsCodePage, SystemPageIs936)
{
    // The GBK byte strings expected throughout these tests hold only under this page, so a wrong
    // set-up shows up here first.
    EXPECT_EQ(GetACP(), 936u);
    CodePage page = CodePage::system();
    EXPECT_EQ(page.name(), "GBK");
    EXPECT_FALSE(page.isUtf8());
    EXPECT_EQ(page.toUtf8("\xC4\xE3\xBA\xC3"), "你好");
    EXPECT_EQ(page.fromUtf8("你好"), "\xC4\xE3\xBA\xC3");
}

// The text helpers' GBK cases, now through MultiByteToWideChar and
// WideCharToMultiByte.
TEST(WindowsCodePage, TextHelpersConvertThroughTheSystem)
{
    CodePage gbk = CodePage::system();
    // The converted text carries its terminating zero as part of the string, so even empty input
    // gives one byte. The expected values need the s suffix, since a plain literal would end at
    // that zero. Utf8ToAnsi takes the zero off again.
    EXPECT_EQ(AnsiToUtf8("", gbk), "\0"s);
    EXPECT_EQ(AnsiToUtf8("\xD6\xD0", gbk), "\xE4\xB8\xAD\0"s);
    EXPECT_EQ(AnsiToUtf16("\xD6\xD0", gbk), u"\u4E2D\0"s);
    EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD\0"s, gbk), "\xD6\xD0");
    // Positions count from 1: position 2 is the two-byte character after 'a'. In the next case
    // position 3 is a lead byte with no second byte, and it comes back alone.
    EXPECT_EQ(CharAt("a\xD6\xD0" "b", 2, gbk), "\xD6\xD0");
    EXPECT_EQ(CharAt("ab\xD6", 3, gbk), "\xD6");
}

// What the code page cannot hold becomes one '?' per character, and bad
// bytes one U+FFFD each; nothing after them is lost.
TEST(WindowsCodePage, LackingAndBadCharactersAreReplacedOneByOne)
{
    CodePage gbk = CodePage::system();
    // U+1F600 takes four bytes in UTF-8 and two units in UTF-16, yet must give a single '?', not
    // one for each half of the surrogate pair.
    EXPECT_EQ(Utf8ToAnsi("x\xF0\x9F\x98\x80y", gbk), "x?y");
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80\xE4\xB8\xAD", gbk), "?\xD6\xD0");
    EXPECT_EQ(Utf8ToAnsi("a\xED\x95\x9C" "b", gbk), "a?b") << "Hangul is not in GBK";
    // '0' (0x30) is below the range of GBK second bytes, so only 0xD6 is bad and the '0' must
    // survive. The literal is split because "\xD60b" would be read as one long hex escape.
    EXPECT_EQ(AnsiToUtf8("a\xD6" "0b", gbk), "a\xEF\xBF\xBD" "0b\0"s);
    EXPECT_EQ(AnsiToUtf8("ab\xD6", gbk), "ab\xEF\xBF\xBD\0"s);
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b", gbk), "a?b");
    // A long text with its only two-byte character at the very end: a conversion cut short, or
    // split inside that character, would change the result.
    std::string big(100000, 'x');
    big += "\xD6\xD0";
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(big, gbk), gbk), big);
}

TEST(WindowsCodePage, NamedPages)
{
    EXPECT_EQ(CodePage::named("gbk").toUtf8("\xD6\xD0"), "中");
    EXPECT_EQ(CodePage::named("CP950").toUtf8("\xA4\xA4"), "中");
    // An unknown name gives UTF-8, not the system's page, which is 936 here.
    EXPECT_TRUE(CodePage::named("NO-SUCH-CHARSET").isUtf8());
    EXPECT_TRUE(CodePage::named("utf-8").isUtf8());
}

TEST(WindowsNumbers, ReadWithoutTheLocale)
{
    CodePage gbk = CodePage::system();
    EXPECT_EQ(readLeadingNumber("\xA3\xB1\xA3\xB2", gbk), 12);   // １２ in GBK
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(readLeadingNumber("12.9", gbk), 12);
    // The exponent counts as part of the number. The value is beyond even a double's range and is
    // held at INT_MIN; stopping at the 'e' would give -1.
    EXPECT_EQ(readLeadingNumber("-1e400", gbk), INT_MIN);
}

using WindowsFiles = WindowsFolder;

TEST_F(WindowsFiles, WholeFileIsWrittenAndTruncated)
{
    std::string error;
    ASSERT_TRUE(writeWholeFile(folder_ + "a.txt", "long content", 0600, error)) << error;
    // Five bytes over twelve: without truncation the file would read "shortcontent".
    ASSERT_TRUE(writeWholeFile(folder_ + "a.txt", "short", 0600, error)) << error;
    EXPECT_EQ(read("a.txt"), "short");
    ASSERT_TRUE(writeWholeFile(folder_ + "\xD6\xD0.txt", "gbk name", 0600, error)) << error;
    // The file was written under a name in GBK bytes. Looking it up by its wide name shows that
    // the two bytes became the one character U+4E2D on disk.
    std::wstring wide = fs::path(folder_).wstring() + L"\u4E2D.txt";   // 中.txt
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WindowsFiles, AtomicReplaceLeavesOnlyTheNewFile)
{
    write("kept.cpp", "old");
    std::string error;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writeFileAtomically(folder_ + "kept.cpp", "version " + std::to_string(i), error)) << error;
    // The last of the three saves, numbered 0 to 2, must be the one that stands.
    EXPECT_EQ(read("kept.cpp"), "version 2");
    int files = 0;
    for (const auto &entry : fs::directory_iterator(folder_)) {
        (void)entry;
        ++files;
    }
    // A temporary file left by any of the three saves would raise this count.
    EXPECT_EQ(files, 1);
}

// The id of a process that has ended.
DWORD endedProcessId()
{
    STARTUPINFOW start{sizeof(start)};
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets a modifiable string, not a
    // literal.
    std::wstring command = L"cmd.exe /c exit 0";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &start,
                        &process))
        return 0;
    // The id counts as that of an ended process only after this wait. A process that could not be
    // created gives 0, which the caller checks for.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
}

// The temporary file a killed save left is removed by the next save in its
// folder; one of a save still running (this process's) stays.
TEST_F(WindowsFiles, TemporaryFilesOfEndedSavesAreRemoved)
{
    DWORD gone = endedProcessId();
    ASSERT_NE(gone, 0u);
    // The process id inside the name is what tells the two files apart: one names the ended
    // process, the other this running one.
    std::string debris = ".lanque-save-" + std::to_string(gone) + "-1-0";
    std::string running = ".lanque-save-" + std::to_string(GetCurrentProcessId()) + "-1-0";
    write(debris, "half");
    write(running, "busy");
    write("kept.cpp", "old");
    EXPECT_TRUE(replaceFileContents(folder_ + "kept.cpp", "new").ok());
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder_ + "other.cpp", "new", error)) << error;
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing; '.' sorts before
    // letters, which puts the running save's file first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{running, "kept.cpp", "other.cpp"}));
}

// The longest names a folder allows leave no room for a suffix: the
// temporary name does not grow with them.
TEST_F(WindowsFiles, LongestNamesSave)
{
    // 255 characters is the limit for one name, and 249 leaves room for only six more. The length
    // includes ".cpp", so 255 means 251 times 'n' plus four.
    for (size_t length : {249u, 255u}) {
        std::string name = std::string(length - 4, 'n') + ".cpp";
        std::string error;
        ASSERT_TRUE(writeFileAtomically(folder_ + name, "first", error)) << length << " " << error;
        EXPECT_TRUE(replaceFileContents(folder_ + name, "second").ok()) << length;
        EXPECT_EQ(read(name), "second") << length;
    }
}

TEST_F(WindowsFiles, FolderInTheWayIsAnErrorNotALoss)
{
    fs::create_directories(folder_ + "test.cpp");
    std::string error;
    EXPECT_FALSE(writeWholeFile(folder_ + "test.cpp", "x", 0600, error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the check after the second call cannot pass on the message of the first.
    error.clear();
    EXPECT_FALSE(writeFileAtomically(folder_ + "test.cpp", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folder_ + "test.cpp"));
}

// The link is made with flag 0, a link to a file. INVALID_FILE_ATTRIBUTES has all its bits set and
// would pass the reparse-point test, which is why the skip condition also compares against it.
TEST_F(WindowsFiles, LinkAtThePathIsRefusedNotFollowed)
{
    write("elsewhere.txt", "planted");
    std::wstring link = fs::path(folder_ + "link.txt").wstring();
    std::wstring target = fs::path(folder_ + "elsewhere.txt").wstring();
    // Wine (8) answers that it made the link but makes none.
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), 0) ||
        !(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) ||
        GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "this system makes no symbolic links here";
    std::string error;
    EXPECT_FALSE(writeWholeFile(folder_ + "link.txt", "written", 0600, error));
    EXPECT_EQ(read("elsewhere.txt"), "planted");
    // Removal acts on the link itself; the file it points to must keep its content.
    ASSERT_TRUE(removeFile(folder_ + "link.txt", error)) << error;
    EXPECT_EQ(read("elsewhere.txt"), "planted");
}

TEST_F(WindowsFiles, RemovingAMissingFileIsNoError)
{
    std::string error;
    EXPECT_TRUE(removeFile(folder_ + "nothing-here", error)) << error;
    write("there", "x");
    EXPECT_TRUE(removeFile(folder_ + "there", error)) << error;
    EXPECT_FALSE(fs::exists(folder_ + "there"));
}

using WindowsSettings = WindowsFolder;

TEST_F(WindowsSettings, AnsiAndUtf16FilesReadTheSame)
{
    // The UTF-16 text is little-endian after its FF FE mark: D1 9E is U+9ED1, 53 4F is U+4F53. Its
    // literal is broken before the digits because "\0" followed by "1" or "5" would be read as one
    // octal escape.
    const std::pair<const char *, std::string> files[] = {
        {"ansi.ini", "[Font]\r\nfont=\xBA\xDA\xCC\xE5\r\nsize=15\r\n"},          // 黑体 in GBK
        {"utf16.ini", "\xFF\xFE[\0F\0o\0n\0t\0]\0\r\0\n\0f\0o\0n\0t\0=\0\xD1\x9E\x53\x4F\r\0\n\0"
                      "s\0i\0z\0e\0=\0" "1\0" "5\0\r\0\n\0"s},
    };
    for (const auto &[name, bytes] : files) {
        write(name, bytes);
        Settings settings(folder_ + name);
        // Both files must give the value in the system page's bytes, so the UTF-16 one is
        // converted on reading.
        EXPECT_EQ(settings.value("font", "font", "none"), "\xBA\xDA\xCC\xE5") << name;
        // Section and key match without regard to case: the files have [Font] and size.
        EXPECT_EQ(settings.value("FONT", "Size", "0"), "15") << name;
        EXPECT_TRUE(settings.has("font", "size")) << name;
        EXPECT_FALSE(settings.has("font", "colour")) << name;
        EXPECT_EQ(settings.value("run", "terminal", "default"), "default") << name;
    }
}

TEST_F(WindowsSettings, MissingOrBrokenFileGivesDefaults)
{
    Settings missing(folder_ + "none.ini");
    EXPECT_EQ(missing.value("font", "size", "9"), "9");
    EXPECT_FALSE(missing.has("font", "size"));
    // The explicit length keeps what follows the leading zero byte, where a plain C string would
    // end.
    write("broken.ini", std::string("\0\xFF\xFE junk [[[ =\r\n\x01", 14));
    Settings broken(folder_ + "broken.ini");
    EXPECT_EQ(broken.value("font", "size", "9"), "9");
}

TEST_F(WindowsSettings, FolderOrHugeFileIsPassedOverWithAWarning)
{
    fs::create_directories(folder_ + "folder.ini");
    // The 17 bytes of valid settings in front push the file over the limit. They also show that it
    // is passed over whole: reading just its beginning would give 12 below, not the default 15.
    write("huge.ini", "[font]\r\nsize=12\r\n" + std::string(Settings::kMaxBytes, ';'));
    for (const char *name : {"folder.ini", "huge.ini"}) {
        Settings settings(folder_ + name);
        EXPECT_EQ(settings.value("font", "size", "15"), "15") << name;
        EXPECT_NE(settings.warning().find(folder_ + name), std::string::npos) << settings.warning();
    }
    write("small.ini", "[font]\r\nsize=12\r\n");
    EXPECT_EQ(Settings(folder_ + "small.ini").value("font", "size", "15"), "12");
    EXPECT_EQ(Settings(folder_ + "small.ini").warning(), "");
    // A missing file is an ordinary case and gives no warning, unlike a folder or an oversized
    // file.
    EXPECT_EQ(Settings(folder_ + "missing.ini").warning(), "");
}

TEST_F(WindowsSettings, EmptyValueCountsAsPresent)
{
    write("set.ini", "[run]\r\nterminal=\r\n");
    Settings settings(folder_ + "set.ini");
    EXPECT_TRUE(settings.has("run", "terminal"));
    // The default stands in only for an absent key; a key with nothing after '=' gives the empty
    // string.
    EXPECT_EQ(settings.value("run", "terminal", "default"), "");
}

// Waits without blocking for a started process, as the window's timer does.
std::optional<int> waitFor(ChildProcess &child)
{
    // 600 polls with 50 ms between them allow about 30 seconds. After that the empty result equals
    // no exit code, so a hung program fails its test instead of blocking the run. A child that
    // never started would use up the whole time, hence the started() assertions before each call.
    for (int i = 0; i < 600; ++i) {
        if (auto status = child.poll())
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

using WindowsProcesses = WindowsFolder;

TEST_F(WindowsProcesses, BatchScriptRunsThroughCmdWithItsExitCode)
{
    // The space in the script's name tests the quoting; the caller puts the quotes around the
    // program itself. No space stands before '>', since echo would write it into the file.
    write("run me.bat", "@echo off\r\necho ran> \"" + folder_ + "out.txt\"\r\nexit /b 7\r\n");
    ChildProcess child = ChildProcess::start({"\"" + folder_ + "run me.bat\""});
    ASSERT_TRUE(child.started()) << child.error();
    EXPECT_EQ(waitFor(child), 7);
    EXPECT_EQ(read("out.txt"), "ran\r\n");
    EXPECT_EQ(child.poll(), 7);                 // the status stays
}

TEST_F(WindowsProcesses, PollDoesNotWaitForARunningProgram)
{
    // Three pings go out about a second apart, so the script is still running at the first poll,
    // which must come back empty at once.
    write("slow.bat", "@echo off\r\nping 127.0.0.1 -n 3 > nul\r\n");
    ChildProcess child = ChildProcess::start({"\"" + folder_ + "slow.bat\""});
    ASSERT_TRUE(child.started()) << child.error();
    EXPECT_FALSE(child.poll().has_value());
    EXPECT_EQ(waitFor(child), 0);
}

TEST(WindowsProcess, MissingProgramIsAnErrorWithTheName)
{
    ChildProcess child = ChildProcess::start({"\"C:\\no such folder\\nothing.exe\""});
    EXPECT_FALSE(child.started());
    EXPECT_NE(child.error().find("nothing.exe"), std::string::npos) << child.error();
    // A child that never started has no exit status, so an empty poll result alone does not mean
    // that a program is still running.
    EXPECT_FALSE(child.poll().has_value());
    EXPECT_FALSE(ChildProcess::start({}).started());
}

} // namespace

namespace {

std::wstring environmentValue(const wchar_t *name)
{
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    // A missing variable gives length 0. One too long for the buffer gives the size needed, which
    // is not below 32768; both come back as an empty string.
    return std::wstring(buffer, length < 32768 ? length : 0);
}

// The user's Path in the registry and the environment the editor started
// with, put back afterwards.
class WindowsSearchPath : public WindowsFolder {
protected:
    void SetUp() override
    {
        // Goes first because it creates folder_, which the tests of this fixture build on.
        WindowsFolder::SetUp();
        savedPath_ = environmentValue(L"PATH");
        savedLocal_ = environmentValue(L"LOCALAPPDATA");
        // The size is in bytes, not characters. RRF_NOEXPAND keeps any %variable% as stored, so
        // that TearDown puts back the user's own text and not its expansion.
        DWORD size = sizeof savedUserPath_;
        hadUserPath_ = RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"Path", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                                    RRF_NOEXPAND, nullptr, savedUserPath_, &size) == ERROR_SUCCESS;
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
        SetEnvironmentVariableW(L"LOCALAPPDATA", savedLocal_.c_str());
        // A value that did not exist before is deleted again, not left behind as an empty one.
        if (hadUserPath_)
            setUserPath(savedUserPath_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path");
        WindowsFolder::TearDown();
    }
    static void setUserPath(const std::wstring &value)
    {
        // The registry wants the length in bytes with the terminating zero: four characters make
        // (4 + 1) * 2 = 10. REG_EXPAND_SZ marks the text as holding %variables% to expand.
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path", REG_EXPAND_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring folder() const
    {
        std::wstring path = fs::path(folder_).wstring();
        path.pop_back();   // the separator
        return path;
    }

    std::wstring savedPath_, savedLocal_;
    wchar_t savedUserPath_[32768] = {};
    bool hadUserPath_ = false;
};

// What an installer did while the editor ran: a folder added to the user's
// Path (written with a %variable%), a compiler unpacked by WinGet.
TEST_F(WindowsSearchPath, FoldersAddedSinceTheStartAreFoundAfterThoseAlreadyThere)
{
    // Set in this process so that the %variable% written to the registry below can be expanded.
    SetEnvironmentVariableW(L"LANQUE_TEST_FOLDER", folder().c_str());
    setUserPath(L"%LANQUE_TEST_FOLDER%\\added;C:\\windows");
    fs::path bin = fs::path(folder()) / L"Microsoft\\WinGet\\Packages\\BrechtSanders.WinLibs.POSIX.UCRT_Microsoft.Winget.Source_8wekyb3d8bbwe\\mingw64\\bin";
    fs::create_directories(bin);
    // Only the file's presence under this name matters here; nothing runs it.
    std::ofstream(bin / L"g++.exe") << "MZ";
    fs::create_directories(fs::path(folder()) / L"Microsoft\\WinGet\\Packages\\BrechtSanders.WinLibs.POSIX.UCRT_empty");
    // Makes the package folders built above the ones that are searched, in place of the user's
    // own.
    SetEnvironmentVariableW(L"LOCALAPPDATA", folder().c_str());
    // The second entry differs from the registry's C:\windows in case and in its trailing
    // backslash, yet must count as the same folder.
    SetEnvironmentVariableW(L"PATH", L"C:\\first;C:\\Windows\\");
    refreshSearchPath();
    refreshSearchPath();                           // nothing is added twice
    std::wstring path = environmentValue(L"PATH");
    EXPECT_NE(path.find(L"C:\\first;C:\\Windows\\;"), std::wstring::npos);
    EXPECT_EQ(path.find(L"C:\\windows;"), std::wstring::npos) << "C:\\Windows is there already";
    EXPECT_NE(path.find(folder() + L"\\added"), std::wstring::npos);
    // First and last occurrence coincide, so the folder was added once despite two refreshes.
    EXPECT_EQ(path.find(folder() + L"\\added"), path.rfind(folder() + L"\\added"));
    EXPECT_NE(path.find(bin.wstring()), std::wstring::npos);
    EXPECT_EQ(path.find(L"UCRT_empty"), std::wstring::npos) << "a package folder without g++ is left out";
    // Folders from the user's Path come before the unpacked compiler's.
    EXPECT_LT(path.find(folder() + L"\\added"), path.find(bin.wstring()));
    // A null value deletes the variable, which TearDown does not do.
    SetEnvironmentVariableW(L"LANQUE_TEST_FOLDER", nullptr);
}

} // namespace
