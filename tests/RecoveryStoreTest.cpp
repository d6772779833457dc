/*
 * Exercises RecoveryStore on real files in a fresh folder for each test: which recovery file an
 * open takes, how texts are saved and discarded, and what happens to files that cannot be used.
 * The fixture plants files with write(), the test opens one or more stores on the folder, and
 * read() and asideFiles() then look at the disk without going through the store. A live store
 * holds its file, so the scopes, moves and assignments of an empty RecoveryStore in these tests
 * decide what the next open may take.
 */
#include "RecoveryStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using namespace lanque;

namespace {

class RecoveryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh folder of our own in the system's temporary folder.
        std::random_device random;
        fs::path folder;
        // create_directory returns false if the name already exists, so the loop draws another
        // number and two test runs do not share a folder.
        do
            folder = fs::temp_directory_path() / ("lanque-recovery-" + std::to_string(random()));
        while (!fs::create_directory(folder));
        // The slash at the end lets the helpers and tests append a bare file name.
        folder_ = folder.string() + "/";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The order of calls sets the age of the files: the one written last is the newest.
    void write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(folder_ + name, std::ios::binary) << bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));   // distinct modification times
    }
    std::string read(const std::string &name)
    {
        std::ifstream in(folder_ + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Collects the files a store has renamed out of the way, recognized by ".bad-" in the name.
    // The order is whatever the directory gives, so tests use the first entry only after checking
    // that there is just one.
    std::vector<std::string> asideFiles()
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().find(".bad-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::string folder_;
};

TEST_F(RecoveryStoreTest, FirstEditorTakesRecoveryCppAndKeepsExactBytes)
{
    RecoveryStore store = RecoveryStore::open(folder_);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.path(), folder_ + "recovery.cpp");
    EXPECT_EQ(store.keptText(), "");
    // The length is given because a string built from the pointer alone would end at the null
    // byte. 31 bytes reach past it, so the save must carry line ends, multibyte characters and a
    // null byte unchanged.
    std::string text("int main() {}\r\n// 中文 😀\0end", 31);
    std::string error;
    ASSERT_TRUE(store.save(text, error)) << error;
    EXPECT_EQ(read("recovery.cpp"), text);
    RecoveryStore other = RecoveryStore::open(folder_);   // a held file is not given to another
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_EQ(other.path(), folder_ + "recovery-2.cpp");
    EXPECT_EQ(other.keptText(), "");
    EXPECT_EQ(read("recovery.cpp"), text);
}

TEST_F(RecoveryStoreTest, EditorsRunningAtOnceHoldFilesOfTheirOwn)
{
    write("recovery.cpp", "first");
    RecoveryStore a = RecoveryStore::open(folder_);
    RecoveryStore b = RecoveryStore::open(folder_);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.keptText(), "first");
    EXPECT_EQ(b.path(), folder_ + "recovery-2.cpp");
    EXPECT_EQ(b.keptText(), "");
}

// The modification time decides, not the number in the name. The files are written in the order 1,
// 3, 2, so the first open takes recovery-2.cpp, and the second takes recovery-3.cpp while the
// first is held.
TEST_F(RecoveryStoreTest, OpensTheNewestFileNoEditorHolds)
{
    write("recovery.cpp", "old");
    write("recovery-3.cpp", "newest");
    write("recovery-2.cpp", "held");
    RecoveryStore holder;
    {
        // Hold recovery-2.cpp: the newest taken first, then the next newest.
        RecoveryStore first = RecoveryStore::open(folder_);
        EXPECT_EQ(first.keptText(), "held");
        // The hold must move along with the store: first is destroyed at the end of this scope,
        // and if that released the file, the next open would get "held" again.
        holder = std::move(first);
    }
    RecoveryStore next = RecoveryStore::open(folder_);
    EXPECT_EQ(next.keptText(), "newest");
    EXPECT_EQ(next.path(), folder_ + "recovery-3.cpp");
    // Assigning an empty store gives up recovery-2.cpp, which is then the newest free file again.
    holder = RecoveryStore();
    EXPECT_EQ(RecoveryStore::open(folder_).keptText(), "held");
    EXPECT_EQ(read("recovery.cpp"), "old");   // nothing is deleted
}

TEST_F(RecoveryStoreTest, CorruptFilesAreMovedAsideNeverDeleted)
{
    // The bytes FF and FE cannot occur in UTF-8, so the file cannot be loaded as text.
    const std::string invalid = "int x; \xFF\xFE broken";
    write("recovery.cpp", invalid);
    RecoveryStore store = RecoveryStore::open(folder_);
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.keptText(), "");
    EXPECT_EQ(store.path(), folder_ + "recovery.cpp");
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(store.movedAside(), folder_ + asideFiles()[0]);
    EXPECT_EQ(read(asideFiles()[0]), invalid);
    // The store has taken the name recovery.cpp, but no text file exists under it until something
    // is saved.
    EXPECT_FALSE(fs::exists(folder_ + "recovery.cpp"));
}

TEST_F(RecoveryStoreTest, AbsurdlyLargeFileIsMovedAside)
{
    {
        std::ofstream big(folder_ + "recovery.cpp", std::ios::binary);
    }
    // Sets the size without writing the contents, one byte over the limit.
    fs::resize_file(folder_ + "recovery.cpp", RecoveryStore::kMaxBytes + 1);
    RecoveryStore store = RecoveryStore::open(folder_);
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.keptText(), "");
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(fs::file_size(folder_ + asideFiles()[0]), RecoveryStore::kMaxBytes + 1);
}

#ifndef _WIN32
// FIFOs and links as POSIX makes them.
TEST_F(RecoveryStoreTest, WhatIsNoRegularFileIsMovedAsideWithoutBlocking)
{
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end. A store
    // that simply read either one would hang here.
    ASSERT_EQ(mkfifo((folder_ + "recovery.cpp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ + "recovery-2.cpp");
    RecoveryStore store = RecoveryStore::open(folder_);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.keptText(), "");
    EXPECT_EQ(asideFiles().size(), 1u);
    std::string error;
    EXPECT_TRUE(store.save("x", error)) << error;
}

TEST_F(RecoveryStoreTest, APlantedLockLinkIsNotFollowed)
{
    std::string target = folder_ + "planted";
    // The link points to a file that does not exist. Creating the lock through it would create
    // that file, so its absence below shows the link was not followed; the store then settles on
    // the next name.
    fs::create_symlink(target, folder_ + ".recovery.cpp.lock");
    RecoveryStore store = RecoveryStore::open(folder_);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.path(), folder_ + "recovery-2.cpp");
}
#endif

// Whatever is saved can be loaded: the largest text kept comes back whole,
// and a larger one is refused with the file before it left as it was.
TEST_F(RecoveryStoreTest, SavingAndLoadingAgreeAtTheLimit)
{
    std::string error;
    std::string largest(RecoveryStore::kMaxBytes, 'x');
    {
        RecoveryStore store = RecoveryStore::open(folder_);
        ASSERT_TRUE(store.save(largest, error)) << error;
        EXPECT_FALSE(store.save(largest + "y", error));
        EXPECT_NE(error.find("larger"), std::string::npos) << error;
    }
    RecoveryStore again = RecoveryStore::open(folder_);
    // The size also shows that the refused save did not replace the text: that one was a byte
    // longer.
    EXPECT_EQ(again.keptText().size(), largest.size());
    EXPECT_TRUE(again.movedAside().empty());
}

TEST_F(RecoveryStoreTest, SavesLeaveNoTemporaryFilesBehind)
{
    RecoveryStore store = RecoveryStore::open(folder_);
    std::string error;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.save("version " + std::to_string(i), error)) << error;
    EXPECT_EQ(read("recovery.cpp"), "version 2");
    for (const auto &entry : fs::directory_iterator(folder_)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "recovery.cpp" || name == ".recovery.cpp.lock") << name;
    }
}

// A discarded text leaves neither its file, its label nor its samples, and
// the next editor takes the older text still kept, with its own samples.
TEST_F(RecoveryStoreTest, DiscardLeavesNoFileBehind)
{
    write("recovery.cpp", "older");
    // This store takes and holds "older", so the second one gets recovery-2.cpp and the discard
    // below has a neighbour it must leave alone.
    RecoveryStore first = RecoveryStore::open(folder_);
    RecoveryStore second = RecoveryStore::open(folder_);
    std::string error;
    ASSERT_TRUE(second.save("x", "label", error)) << error;
    fs::create_directory(folder_ + "recovery.tests");
    write("recovery.tests/1.in", "1 2\n");
    // Dropping the four characters of ".cpp" turns recovery-2.cpp into recovery-2.tests, the
    // samples folder that belongs to that text.
    std::string samples = second.path().substr(0, second.path().size() - 4) + ".tests";
    fs::create_directory(samples);
    // write() puts folder_ in front of the name, so that part is cut off here.
    write(samples.substr(folder_.size()) + "/1.in", "3 4\n");
    ASSERT_TRUE(second.discard(error)) << error;
    EXPECT_FALSE(fs::exists(second.path()));
    EXPECT_FALSE(fs::exists(second.path() + ".file"));
    EXPECT_FALSE(fs::exists(samples));
    EXPECT_TRUE(fs::exists(folder_ + "recovery.tests/1.in"));
    EXPECT_TRUE(second.discard(error)) << "nothing kept is no error";
    // Lets go of recovery.cpp; while it was held, the open below could not take it.
    first = RecoveryStore();
    EXPECT_EQ(RecoveryStore::open(folder_).keptText(), "older");
    // A store without a folder reports the reason it was created with.
    EXPECT_FALSE(RecoveryStore::unavailable("no folder").discard(error));
    EXPECT_EQ(error, "no folder");
}

} // namespace
