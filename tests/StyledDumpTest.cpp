/*
 * Runs the real program with --styled on one file at a time and judges it by what it prints and
 * how it exits. runStyled starts the process and keeps output, errors and exit code apart; readAll
 * fetches the text to compare with. Readable files, in UTF-8 or GBK, must give exactly the stored
 * markup and exit 0. What cannot be read as text must give no output, an error line and exit 2.
 */
#include "CodePage.h"
#include "DocumentFile.h"
#include "StyledDump.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct ProcessResult {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Starts the program with the system's environment, less the Qt platform setting, so the printing
// has to work without the one chosen for the tests. The wait is limited to a minute.
ProcessResult runStyled(const QString &file)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(LANQUE_BINARY, {"--styled", file});
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be opened reads as empty, so a source without its .styled file fails the
// comparison as soon as the program prints anything.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each golden/NAME.cpp beside the markup the colouring gives it, NAME.styled.
TEST(StyledDump, MatchesGoldenFiles)
{
    QDir golden(LANQUE_GOLDEN_DIR);
    QStringList sources = golden.entryList({"*.cpp"});
    // Without this an empty or misnamed folder would pass, as the loop would have nothing to
    // check.
    ASSERT_FALSE(sources.isEmpty());
    for (const QString &source : sources) {
        ProcessResult run = runStyled(golden.filePath(source));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // replace() changes the string it is called on, hence the copy.
        QString expected = golden.filePath(QString(source).replace(".cpp", ".styled"));
        EXPECT_EQ(run.out.toStdString(), readAll(expected).toStdString()) << source.toStdString();
    }
}

// A file from Chinese Windows (GBK) reads as 打开 would read it, whatever
// the system's own code page.
TEST(StyledDump, ReadsAGbkFileAsOpenDoes)
{
    QTemporaryDir dir;
    QFile gbk(dir.filePath("gbk.cpp"));
    QByteArray source = readAll(QDir(LANQUE_GOLDEN_DIR).filePath("fullwidth.cpp"));
    ASSERT_TRUE(gbk.open(QIODevice::WriteOnly));
    gbk.write(QByteArray::fromStdString(lanque::CodePage::named("GBK").fromUtf8(source.toStdString())));
    // Closing writes out what is buffered, before another process reads the file.
    gbk.close();
    ProcessResult run = runStyled(gbk.fileName());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), readAll(QDir(LANQUE_GOLDEN_DIR).filePath("fullwidth.styled")).toStdString());
}

// None of these may block or read without end.
TEST(StyledDump, WhatIsNoReadableFileIsAOneLineErrorAndExitTwo)
{
    QTemporaryDir dir;
    // Opening a pipe that has no writer blocks a plain reader, and /dev/zero never comes to an
    // end.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo.cpp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.cpp")));
    QFile huge(dir.filePath("huge.cpp"));
    // One byte over the limit, set by resizing, so no data has to be written.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(lanque::DocumentFile::kMaxBytes + 1));
    for (const QString &path : {dir.filePath("missing.cpp"), dir.path(), dir.filePath("fifo.cpp"),
                                dir.filePath("zero.cpp"), dir.filePath("huge.cpp")}) {
        ProcessResult run = runStyled(path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Only the last line is checked, so other messages may come before it.
        QList<QByteArray> lines = run.err.trimmed().split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith("lanque: cannot read")) << run.err.toStdString();
    }
}

// Bytes that are neither UTF-8 nor GBK are no text for 打开, nor here.
TEST(StyledDump, BinaryJunkIsRefusedAsOpenRefusesIt)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.cpp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // 37 is odd, so every 256 steps pass through all byte values once, starting 00, 25, 4A, 6F,
    // 94; 4096 bytes repeat that 16 times.
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 37) & 0xFF);
    junk.write(bytes);
    junk.close();
    ProcessResult run = runStyled(junk.fileName());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.trimmed().split('\n').last().startsWith("lanque: cannot read")) << run.err.toStdString();
}

} // namespace
