/*
 * Checks that InstallerLauncher writes the carried script to lanque/lanque.sh under the runtime
 * folder and starts it in a terminal. Each test gets a temporary runtime folder through
 * XDG_RUNTIME_DIR and a fake terminal, a shell command that appends its arguments to a record
 * file. started() reads that record, so a test sees what would have run without opening a window
 * or installing anything.
 */
#include "InstallerImage.h"
#include "InstallerLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace lanque;

namespace {

// "安装环境" with a stand-in terminal that records what it was asked to run.
class InstallerLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        runtime_ = dir_.filePath("runtime");
        QDir().mkpath(runtime_);
        // Owner-only access is what the XDG rules require of a runtime folder; mkpath alone would
        // leave the mode to the umask.
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // launcher_ is a member and already constructed by now, so it has to look the folder up
        // when start() is called.
        setenv("XDG_RUNTIME_DIR", runtime_.toLocal8Bit().constData(), 1);
        record_ = dir_.filePath("started.txt");
        // With sh -c, the word after the script becomes $0. "terminal" fills that place, so $*
        // holds just the command the launcher adds.
        terminal_.prefix = {"/bin/sh", "-c", "echo \"$*\" >> '" + record_.toStdString() + "'", "terminal"};
    }
    QString installerPath() const { return runtime_ + "/lanque/lanque.sh"; }
    QStringList started()
    {
        QFile file(record_);
        // No record file yet means that nothing has been started.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The recording terminal runs in the background: wait for its lines.
    QStringList waitForStarts(int count)
    {
        // Waits at most 100 times 20 ms, about two seconds, and returns what is there even if it
        // is too little; the caller checks the count.
        for (int i = 0; i < 100 && started().size() < count; ++i)
            QTest::qWait(20);
        return started();
    }

    QTemporaryDir dir_;
    QString runtime_;
    QString record_;
    TerminalChoice terminal_;
    InstallerLauncher launcher_;
};

TEST_F(InstallerLauncherTest, WritesTheInstallerPrivatelyAndStartsItEachTime)
{
    ASSERT_TRUE(launcher_.start(terminal_));
    QFile written(installerPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), std::string(installerImage()));
    struct stat info {};
    ASSERT_EQ(stat(installerPath().toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: all for the owner, none for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_TRUE(launcher_.start(terminal_));
    QStringList lines = waitForStarts(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "/bin/sh " + installerPath());
    EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(InstallerLauncherTest, UnwritableInstallerIsReportedAndNothingStarts)
{
    QDir().mkpath(installerPath());          // a folder where the file should go
    std::vector<std::string> failed;
    launcher_.setOnFailed([&](const std::string &message) { failed.push_back(message); });
    EXPECT_FALSE(launcher_.start(terminal_));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("lanque.sh"), std::string::npos) << failed[0];
    // A start would be recorded in the background, so an immediate look could miss one that
    // wrongly happened.
    QTest::qWait(100);
    EXPECT_TRUE(started().isEmpty());
}

TEST_F(InstallerLauncherTest, AFileLeftThereIsReplacedNotFollowed)
{
    QString elsewhere = dir_.filePath("elsewhere.sh");
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("echo planted\n");
    other.close();
    QDir().mkpath(runtime_ + "/lanque");
    QFile::setPermissions(runtime_ + "/lanque", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A symbolic link now stands where the script goes. Writing through it would overwrite
    // elsewhere.sh, so the link itself must be replaced and its target keep its text.
    ASSERT_TRUE(QFile::link(elsewhere, installerPath()));

    ASSERT_TRUE(launcher_.start(terminal_));
    EXPECT_FALSE(QFileInfo(installerPath()).isSymLink());
    QFile check(elsewhere);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "echo planted\n");
}

} // namespace
