/*
 * Checks that reading a path ends in a definite outcome, whatever lies there. The fixture builds a
 * fresh folder for each test; the parameterized test reads its entries under a byte limit, and the
 * last test opens them through Settings, where an absent file passes silently but a non-regular
 * one gives a warning.
 */
#include "CaseName.h"
#include "FileRead.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace lanque;

namespace {

// A folder holding one of each thing a user's file can turn out to be.
class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/lanque-read-XXXXXX";
        folder_ = std::string(mkdtemp(pattern)) + "/";
        std::ofstream(folder_ + "small", std::ios::binary) << "[font]\nsize=12\n";
        // With no writer on this pipe, a plain blocking open for reading would wait forever.
        ASSERT_EQ(mkfifo((folder_ + "fifo").c_str(), 0600), 0);
        // Reads through this link never reach an end; remove_all deletes the link, not its target.
        fs::create_symlink("/dev/zero", folder_ + "zero");
        fs::create_directory(folder_ + "folder");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder_;
};

struct ReadCase {
    const char *name;
    size_t maxBytes;
    FileRead::Outcome outcome;
};

class ReadRegularFile : public HostileFiles, public ::testing::WithParamInterface<ReadCase> {};

// Nothing here may block or read without end; a hang fails by the test's timeout.
TEST_P(ReadRegularFile, TakesOnlyBoundedRegularFiles)
{
    FileRead read = readRegularFile(folder_ + GetParam().name, GetParam().maxBytes);
    EXPECT_EQ(read.outcome, GetParam().outcome) << read.error;
    // Each refusal, Missing included, must carry an error text.
    EXPECT_EQ(read.ok(), read.error.empty());
    if (read.ok())
        EXPECT_EQ(read.bytes, "[font]\nsize=12\n");
}

// The small file holds 7 + 8 = 15 bytes, so a limit of 14 is one short.
INSTANTIATE_TEST_SUITE_P(Cases, ReadRegularFile, ::testing::Values(
    ReadCase{"small", 1 << 20, FileRead::Read},
    ReadCase{"small", 15, FileRead::Read},            // exactly the limit
    ReadCase{"small", 14, FileRead::TooLarge},
    ReadCase{"missing", 1 << 20, FileRead::Missing},
    ReadCase{"fifo", 1 << 20, FileRead::NotRegular},
    ReadCase{"zero", 1 << 20, FileRead::NotRegular},
    ReadCase{"folder", 1 << 20, FileRead::NotRegular}),
    [](const auto &info) { return test::caseName(info.index, std::string(info.param.name) + " " + std::to_string(info.param.maxBytes)); });

TEST_F(HostileFiles, SettingsPassOverWhatIsNoFileWithAWarning)
{
    // The fallback 15 differs from the stored 12, so getting 12 proves the file was read.
    EXPECT_EQ(Settings(folder_ + "small").value("font", "size", "15"), "12");
    EXPECT_EQ(Settings(folder_ + "small").warning(), "");
    EXPECT_EQ(Settings(folder_ + "missing").warning(), "");
    for (const char *name : {"fifo", "zero", "folder"}) {
        Settings settings(folder_ + name);
        EXPECT_EQ(settings.value("font", "size", "15"), "15") << name;
        EXPECT_NE(settings.warning().find(folder_ + name), std::string::npos) << settings.warning();
    }
}

} // namespace
