// Compile-and-run on Windows end to end, with a stand-in g++ (a batch file
// on PATH) since no compiler runs under the test set-up.
#include "RunLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <windows.h>

namespace fs = std::filesystem;
using namespace lanque;

namespace {

class RunLauncherWindows : public ::testing::Test {
protected:
    // A temporary-files folder of the test's own (TMP), with a variable's
    // name between % signs in its path, and a g++ that records its arguments.
    void SetUp() override
    {
        base_ = fs::temp_directory_path() / ("lanque-run-" + std::to_string(GetCurrentProcessId()));
        temp_ = base_ / "te%PATH%mp";
        fs::create_directories(temp_);
        fs::create_directories(base_ / "bin");
        std::ofstream(base_ / "bin" / "g++.bat", std::ios::binary)
            << "@echo off\r\necho %*> \"" << (base_ / "compiled.txt").string() << "\"\r\n";
        savedTmp_ = variable(L"TMP");
        savedPath_ = variable(L"PATH");
        SetEnvironmentVariableW(L"TMP", temp_.wstring().c_str());
        SetEnvironmentVariableW(L"PATH", ((base_ / "bin").wstring() + L";" + savedPath_).c_str());
        launcher_.setOnFailed([this](const std::string &message) { failures_.push_back(message); });
        launcher_.setOnFinished([this] { ++finished_; });
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"TMP", savedTmp_.c_str());
        SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    static std::wstring variable(const wchar_t *name)
    {
        wchar_t buffer[32768];
        DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
        return std::wstring(buffer, length < 32768 ? length : 0);
    }
    std::string read(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Polls as the window's timer does until the run has ended.
    void waitForTheEnd()
    {
        for (int i = 0; i < 1200 && launcher_.busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(RunLauncher::kPollMs));
            launcher_.poll();
        }
    }

    fs::path base_;
    fs::path temp_;
    std::wstring savedTmp_;
    std::wstring savedPath_;
    RunLauncher launcher_;
    std::vector<std::string> failures_;
    int finished_ = 0;
};

TEST_F(RunLauncherWindows, CompilesThroughTheBatchScriptsAndEnds)
{
    std::string source = "int main() { puts(\"\xD6\xD0\"); }\r\n";   // 中 in GBK
    ASSERT_TRUE(launcher_.start(source, {}));
    EXPECT_FALSE(launcher_.start(source, {}));   // one run at a time
    waitForTheEnd();
    EXPECT_FALSE(launcher_.busy());
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(failures_.empty()) << failures_.front();
    EXPECT_EQ(read(temp_ / "test.cpp"), source);
    EXPECT_TRUE(fs::exists(temp_ / "run.bat"));
    std::string compiled = read(base_ / "compiled.txt");
    EXPECT_NE(compiled.find("test.cpp\" -o \""), std::string::npos) << compiled;
}

TEST_F(RunLauncherWindows, UnwritableSourceIsReportedAndNothingRuns)
{
    fs::create_directories(temp_ / "test.cpp");   // a folder in the file's way
    EXPECT_FALSE(launcher_.start("int main() {}\r\n", {}));
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_NE(failures_[0].find("test.cpp"), std::string::npos) << failures_[0];
    EXPECT_FALSE(launcher_.busy());
    EXPECT_FALSE(fs::exists(temp_ / "test.bat"));
    EXPECT_EQ(finished_, 0);
}

} // namespace
