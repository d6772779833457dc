#include "CheckRunCases.h"
#include "EditorFixture.h"

#include "MainWindow.h"
#include "ProblemMarks.h"
#include "ProblemList.h"
#include "RunLauncher.h"
#include "RunPlan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace lanque;
using namespace lanque::test;

namespace {

// The real "编译运行" with the real g++, scripts attached to this process's
// own output (set.ini: [run] terminal=), which the test captures.
class CompileAndRun : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        runtime_ = dir_.filePath("run time 张三's").toStdString();   // quoting is tested on every run
        ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        // No check as you type: the g++ runs counted here are 编译运行's.
        writeSettings("[run]\nterminal=\n[check]\nlive=0\n");
        openWindow();
    }
    std::string tempFile(const char *name) { return runtime_ + "/lanque/" + name; }
    QByteArray readFile(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void setProgram(const QString &text)
    {
        edit_->selectAll();
        edit_->removeSelectedText();
        edit_->pasteText(text.toUtf8());
        settle();
    }
    // Runs "编译运行" (or `command`) to its end and returns what the scripts
    // printed.
    std::string compileAndRun(QAction *command = nullptr)
    {
        command = command ? command : window_->compileAndRunAction();
        QSignalSpy finished(window_.get(), &MainWindow::runFinished);
        QSignalSpy failed(window_.get(), &MainWindow::runFailed);
        bool busy = false, ended = false;   // checked once the output is ours again
        std::string output = captureOutput([&] {
            command->trigger();
            command->trigger();   // a second one while running does nothing
            busy = window_->runLauncher()->busy();
            typeText("//");                               // the window keeps taking input
            ended = finished.wait(60000);
        });
        EXPECT_TRUE(busy);
        EXPECT_TRUE(ended) << output;
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(failed.count(), 0);
        return output;
    }
    template <typename F> std::string captureOutput(F body)
    {
        QString path = dir_.filePath("output.txt");
        int file = open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        fflush(stdout);
        int savedOut = dup(1), savedErr = dup(2);
        dup2(file, 1);
        dup2(file, 2);
        body();
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        close(savedOut);
        close(savedErr);
        close(file);
        return readFile(path.toStdString()).toStdString();
    }

    // Puts a g++ on PATH that notes each run in a log, then compiles.
    void countCompilerRuns()
    {
        QString real = QStandardPaths::findExecutable("g++");
        ASSERT_FALSE(real.isEmpty());
        QString bin = dir_.filePath("counting");
        QDir().mkpath(bin);
        QFile script(bin + "/g++");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\necho run >> '" + dir_.filePath("g++.log") + "'\nexec '" + real + "' \"$@\"\n").toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        setenv("PATH", (bin.toStdString() + ":" + std::getenv("PATH")).c_str(), 1);
    }
    int compilerRuns() { return static_cast<int>(readFile(dir_.filePath("g++.log").toStdString()).count("run")); }
    // Whether the run script still runs (its end line shown, its pause on).
    bool consoleRuns() { return std::system(("pgrep -f " + quoteForSh(tempFile("run.sh")) + " > /dev/null").c_str()) == 0; }

    std::string runtime_;
};

TEST_F(CompileAndRun, RunsTheProgramThenAFailedCompileRunsNothingStale)
{
    setProgram(QStringLiteral("#include <cstdio>\r\nint main() { std::puts(\"中文输出 first\"); }\r\n"));
    std::string text = colorizer_->GetAllText();
    std::string savedPath = std::getenv("PATH");
    countCompilerRuns();
    std::string output = compileAndRun();
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(compilerRuns(), 1);   // the second command during the run started no compile
    EXPECT_NE(output.find("中文输出 first"), std::string::npos) << output;
    EXPECT_NE(output.find("\n程序已结束，用时 "), std::string::npos) << output;
    EXPECT_NE(output.find(" 秒（含等待输入的时间），返回值 0\n"), std::string::npos) << output;
    EXPECT_FALSE(window_->problemList()->isVisible());
    EXPECT_EQ(readFile(tempFile("test.cpp")).toStdString(), text);
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    setProgram(QStringLiteral("int main() { this does not compile }\r\n"));
    text = colorizer_->GetAllText();
    QSignalSpy compiled(window_.get(), &MainWindow::compileEnded);
    output = compileAndRun();
    EXPECT_NE(output.find("error"), std::string::npos) << output;
    EXPECT_NE(output.find("编译没有成功，请看编辑器下方的错误列表"), std::string::npos) << output;
    ASSERT_EQ(compiled.count(), 1);
    EXPECT_EQ(compiled.first().first().toString().toStdString(), tempFile("test.log"));
    EXPECT_TRUE(readFile(tempFile("test.log")).startsWith(QByteArray::fromStdString(tempFile("test.cpp:"))));
    ASSERT_TRUE(window_->problemList()->isVisible());
    EXPECT_TRUE(window_->problemList()->item(0)->text().startsWith(QStringLiteral("第1行 错误："))); 
    EXPECT_EQ(output.find("first"), std::string::npos) << output;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempFile("test"))));
    EXPECT_EQ(readFile(tempFile("test.cpp")).toStdString(), text);
}

// A program with only warnings runs, and the warnings the beginner flags
// turn on are listed with their hints.
TEST_F(CompileAndRun, WarningsAreListedAndTheProgramStillRuns)
{
    setProgram(QStringLiteral("#include <cstdio>\nint main() { int n = 0; if (n = 0) n = 1; std::puts(\"ran\"); }\n"));
    std::string output = compileAndRun();
    EXPECT_NE(output.find("ran\n"), std::string::npos) << output;
    EXPECT_NE(output.find(" 秒（含等待输入的时间），返回值 0\n"), std::string::npos) << output;
    ASSERT_TRUE(window_->problemList()->isVisible());
    QString row = window_->problemList()->item(0)->text();
    EXPECT_TRUE(row.startsWith(QStringLiteral("第2行 警告："))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("比较是否相等要写 =="))) << row.toStdString();
}

TEST_F(CompileAndRun, ACrashIsExplainedOnTheEndLineAndInTheProblemList)
{
    setProgram(QStringLiteral("int main()\n{\n    int *p = nullptr;\n    *p = 5;\n    return *p;\n}\n"));
    std::string output = compileAndRun();
    EXPECT_NE(output.find("程序出错结束，用时 "), std::string::npos) << output;
    EXPECT_NE(output.find(" 秒（含等待输入的时间），返回值 139：访问了不该访问的内存"), std::string::npos) << output;
    ASSERT_TRUE(window_->problemList()->isVisible());
    ASSERT_EQ(window_->problemList()->count(), 1);
    EXPECT_TRUE(window_->problemList()->item(0)->text().startsWith(
        QStringLiteral("运行错误：程序出错结束：访问了不该访问的内存")))
        << window_->problemList()->item(0)->text().toStdString();
}

TEST_F(CompileAndRun, EmptyDocumentStillRunsBothScripts)
{
    std::string output = compileAndRun();
    EXPECT_EQ(readFile(tempFile("test.cpp")), QByteArray());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(tempFile("test.sh"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(tempFile("run.sh"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempFile("test"))));
    EXPECT_NE(output.find("编译没有成功"), std::string::npos) << output;
}

// Without g++ the shell would only say so in its own words: the editor says
// where to get one, before it writes or runs anything.
TEST_F(CompileAndRun, MissingCompilerIsSaidBeforeAnythingRuns)
{
    QString bin = dir_.filePath("bin");
    QDir().mkpath(bin);
    QFile notRunnable(bin + "/g++");   // a g++ that cannot be run is none
    ASSERT_TRUE(notRunnable.open(QIODevice::WriteOnly));
    notRunnable.close();
    for (const char *tool : {"sh", "sleep", "cat", "date"})
        QFile::link(QStringLiteral("/bin/") + tool, bin + "/" + tool);
    std::string savedPath = std::getenv("PATH");
    setenv("PATH", bin.toLocal8Bit().constData(), 1);
    setProgram("int main() {}\r\n");
    QSignalSpy failed(window_.get(), &MainWindow::runFailed);
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->accept();
    });
    window_->compileAndRunAction()->trigger();
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.first().first().toString().contains(QStringLiteral("关于 → 安装环境")));
    EXPECT_FALSE(window_->runLauncher()->busy());
    ASSERT_EQ(window_->problemList()->count(), 1);
    EXPECT_TRUE(window_->problemList()->item(0)->text().contains(QStringLiteral("安装环境")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempFile("test.sh"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempFile("test.cpp"))));
}

TEST_F(CompileAndRun, UnwritableSourceIsReportedAndNothingRuns)
{
    ASSERT_EQ(mkdir((runtime_ + "/lanque").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(tempFile("test.cpp").c_str(), 0700), 0);   // a folder in the file's way
    QSignalSpy failed(window_.get(), &MainWindow::runFailed);
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->accept();
    });
    window_->compileAndRunAction()->trigger();
    ASSERT_EQ(failed.count(), 1);
    QString message = failed.first().first().toString();
    EXPECT_TRUE(message.contains("test.cpp")) << message.toStdString();
    EXPECT_FALSE(window_->runLauncher()->busy());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempFile("test.sh"))));
}

// 检查运行 (CheckRunCases.h): the row at the line, with the values of the
// line's variables where gdb is installed, and the line marked as an error;
// the console's end line points to the list instead of the raw report.
TEST_F(CompileAndRun, CheckRunShowsTheFaultAtItsLineAndMarksIt)
{
    bool haveGdb = !QStandardPaths::findExecutable("gdb").isEmpty();
    for (const CheckRunCase &c : kCheckRunCases) {
        SCOPED_TRACE(c.name);
        setProgram(QString::fromStdString(c.source));
        std::string output = compileAndRun(window_->checkRunAction());
        EXPECT_NE(output.find("检查运行发现了错误，详见编辑器下方的错误列表"), std::string::npos) << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
        ASSERT_TRUE(window_->problemList()->isVisible());
        ASSERT_EQ(window_->problemList()->count(), 1);
        std::string row = window_->problemList()->item(0)->text().toStdString();
        EXPECT_TRUE(row.starts_with("第" + std::to_string(c.line) + "行 运行错误：")) << row;
        EXPECT_NE(row.find(c.linuxMessage), std::string::npos) << row;
        if (haveGdb)
            EXPECT_NE(row.find("当时 " + c.linuxValues), std::string::npos) << row;
        long lineStart = edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, c.line - 1);
        long lineEnd = edit_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, c.line - 1);
        bool marked = false;
        for (long at = lineStart; at < lineEnd; ++at)
            marked = marked || edit_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                                   ProblemMarks::kErrorIndicator, at) != 0;
        EXPECT_TRUE(marked) << "line " << c.line << " is marked";
    }
}

// 检查运行's row is there as soon as the program has ended, while its
// console (the run script) still pauses on the end line; gdb's values come
// into it later.
TEST_F(CompileAndRun, CheckRunShowsItsRowBeforeTheConsoleEnds)
{
    setProgram(QStringLiteral("#include <vector>\nint main()\n{\n    std::vector<int> v(3);\n    int i = 5;\n"
                              "    return v[i];\n}\n"));
    QSignalSpy finished(window_.get(), &MainWindow::runFinished);
    std::string rowWhileBusy;
    captureOutput([&] {
        window_->checkRunAction()->trigger();
        QElapsedTimer clock;
        clock.start();
        while (rowWhileBusy.empty() && finished.count() == 0 && clock.elapsed() < 60000) {
            QTest::qWait(50);
            if (window_->problemList()->count() == 1 && consoleRuns())
                rowWhileBusy = window_->problemList()->item(0)->text().toStdString();
        }
        finished.wait(60000);
    });
    EXPECT_TRUE(rowWhileBusy.starts_with("第6行 运行错误：")) << "no row while the console ran: " << rowWhileBusy;
    ASSERT_EQ(window_->problemList()->count(), 1);
    std::string row = window_->problemList()->item(0)->text().toStdString();
    EXPECT_EQ(row.find("正在分析"), std::string::npos) << row;
    if (!QStandardPaths::findExecutable("gdb").isEmpty())
        EXPECT_NE(row.find("当时 i = 5"), std::string::npos) << row;
}

// A program stopped at its CPU limit: the row says so in words and, with
// gdb, names the line it was looping on.
TEST_F(CompileAndRun, CheckRunNamesTheLineOfAnEndlessLoop)
{
    writeSettings("[run]\nterminal=\ncheckseconds=1\n[check]\nlive=0\n");
    setProgram(QStringLiteral("int main()\n{\n    int n = 1;\n    while (n > 0)\n        n = n * 1;\n"
                              "    return n;\n}\n"));
    compileAndRun(window_->checkRunAction());
    ASSERT_EQ(window_->problemList()->count(), 1);
    std::string row = window_->problemList()->item(0)->text().toStdString();
    EXPECT_NE(row.find("运行错误：程序一直没有结束，用完了允许的 CPU 时间，可能是死循环"), std::string::npos) << row;
    EXPECT_EQ(row.find("返回值"), std::string::npos) << row;
    if (!QStandardPaths::findExecutable("gdb").isEmpty())
        EXPECT_TRUE(row.starts_with("第4行") || row.starts_with("第5行")) << row;
}

} // namespace
