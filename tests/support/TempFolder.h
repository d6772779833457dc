/*
 * Gives each test a private folder under the system's temporary directory and byte-exact helpers
 * for the files in it. SetUp stores the folder as a prefix that the helpers join names to, and
 * TearDown deletes everything below it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace lanque::test {

// A fresh folder of the test's own in the system's temporary folder, with
// whole-file reading and writing; removed after the test.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        std::filesystem::path folder;
        // create_directory returns false for a folder that already exists, so a taken name leads
        // to another draw.
        do
            folder = std::filesystem::temp_directory_path() / ("lanque-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(folder));
        // The trailing slash lets the helpers append a bare file name.
        folder_ = folder.string() + "/";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test may have taken away write permission, which would block the removal.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string &name) const { return folder_ + name; }
    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(folder_ + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(folder_ + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            result.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no fixed order.
        std::sort(result.begin(), result.end());
        return result;
    }

    std::string folder_;
};

} // namespace lanque::test
