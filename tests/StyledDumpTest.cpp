#include "StyledDump.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace {

struct ProcessResult {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines as the editor counts them: CR LF, CR and LF each end one.
qsizetype lineCount(const QByteArray &bytes)
{
    return bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n") + 1;
}

// The styles of the "{style}text" runs; a doubled "{{" is a literal brace.
std::multiset<int> styleTags(const QByteArray &styled)
{
    std::multiset<int> tags;
    for (qsizetype i = 0; i < styled.size(); ++i) {
        if (styled[i] != '{')
            continue;
        if (i + 1 < styled.size() && styled[i + 1] == '{') {
            ++i;
            continue;
        }
        qsizetype close = styled.indexOf('}', i);
        if (close < 0)
            break;
        tags.insert(styled.mid(i + 1, close - i - 1).toInt());
        i = close;
    }
    return tags;
}

// Each golden/NAME.cpp beside the markup the colouring gives it, NAME.styled.
TEST(StyledDump, MatchesGoldenFiles)
{
    QDir golden(LANQUE_GOLDEN_DIR);
    QStringList sources = golden.entryList({"*.cpp"});
    ASSERT_FALSE(sources.isEmpty());
    for (const QString &source : sources) {
        ProcessResult run = runStyled(golden.filePath(source));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QString expected = golden.filePath(QString(source).replace(".cpp", ".styled"));
        EXPECT_EQ(run.out.toStdString(), readAll(expected).toStdString()) << source.toStdString();
    }
}

// None of these may block or read without end.
TEST(StyledDump, WhatIsNoReadableFileIsAOneLineErrorAndExitTwo)
{
    QTemporaryDir dir;
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo.cpp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.cpp")));
    QFile huge(dir.filePath("huge.cpp"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(lanque::kMaxStyledBytes + 1));
    for (const QString &path : {dir.filePath("missing.cpp"), dir.path(), dir.filePath("fifo.cpp"),
                                dir.filePath("zero.cpp"), dir.filePath("huge.cpp")}) {
        ProcessResult run = runStyled(path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        QList<QByteArray> lines = run.err.trimmed().split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith("lanque: cannot read")) << run.err.toStdString();
    }
}

TEST(StyledDump, BinaryJunkIsHandled)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.cpp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 37) & 0xFF);
    junk.write(bytes);
    junk.close();
    ProcessResult run = runStyled(junk.fileName());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count('\n'), lineCount(bytes));    // every line printed
    EXPECT_EQ(styleTags(run.out).count(0), 0u) << "a run left unstyled";
}

} // namespace
