/*
 * Drives a real editor window through typing, pasting, opening a file and compiling, and reads the
 * results back from the margin markers and the problem list. Each test opens the window after its
 * settings are written, edits the text, then lets the event loop turn in waitUntil until the
 * checker is idle. Only after that are markedLines and firstRow compared, since a check lands
 * later than the edit that caused it.
 */
#include "EditorFixture.h"
#include "LiveCheckCases.h"

#include "FileCommands.h"
#include "LiveCheck.h"
#include "MainWindow.h"
#include "ProblemList.h"
#include "ProblemMarks.h"
#include "RunLauncher.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <sys/stat.h>

using namespace lanque;
using namespace lanque::test;

namespace {

// The Qt window checks its text as it is typed (LiveCheckCases.h).
class LiveCheckWindow : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        std::string runtime = dir_.filePath("runtime").toStdString();
        // XDG_RUNTIME_DIR is meant to be a directory only its owner can enter, hence mode 0700. A
        // failure here ends SetUp, and googletest then skips the test body.
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("XDG_CACHE_HOME", dir_.filePath("cache").toLocal8Bit().constData(), 1);
        writeSettings("[run]\nterminal=\n");
    }
    LiveChecker &checker() { return window_->liveCheck()->checker(); }
    // Lets the window run until the condition holds and no check is due or
    // under way; false after the bound.
    bool waitUntil(const std::function<bool()> &done, int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            // Events are handled before the first look, so even a condition that is already true
            // gets one turn of at least 20 ms. Passing a condition that returns true simply waits
            // for the checker to go idle.
            QTest::qWait(20);
            if (!checker().busy() && done())
                return true;
        }
        return false;
    }
    std::vector<int> markedLines()
    {
        std::vector<int> lines;
        for (int line = 0; line < send(QsciScintillaBase::SCI_GETLINECOUNT); ++line)
            if (send(QsciScintillaBase::SCI_MARKERGET, line) & (1 << ProblemMarks::kErrorMarker))
                lines.push_back(line + 1);
        return lines;
    }
    // A hidden list counts as having no row, whatever items it still holds.
    QString firstRow()
    {
        ProblemList *list = window_->problemList();
        return list->isVisible() && list->count() > 0 ? list->item(0)->text() : QString();
    }
    void caretAfter(const std::string &text)
    {
        std::string document = documentUtf8();
        // The first occurrence wins, so the text must be unique up to the wanted place. Offsets
        // are UTF-8 bytes: a 3-byte text found at 10 puts the caret at 13.
        size_t at = document.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        send(QsciScintillaBase::SCI_GOTOPOS, at + text.size());
    }
};

TEST_F(LiveCheckWindow, TypedMistakesAreMarkedAndClearedWithoutCompileAndRun)
{
    openWindow();
    QSignalSpy compiled(window_.get(), &MainWindow::compileEnded);
    edit_->pasteText(QByteArray::fromStdString(kLiveCheckProgram));
    ASSERT_TRUE(waitUntil([] { return true; })) << "the pasted program is checked";
    EXPECT_EQ(markedLines(), std::vector<int>{});
    // Each step edits the text the previous one left, so their order matters and a step whose
    // marks never appear ends the test.
    for (const LiveCheckStep &step : kLiveCheckSteps) {
        caretAfter(step.after);
        for (int i = 0; i < step.backspaces; ++i)
            QTest::keyClick(edit_, Qt::Key_Backspace);
        typeText(QString::fromStdString(step.typed));
        bool shown = waitUntil([&] { return markedLines() == step.marked; });
        ASSERT_TRUE(shown) << step.name << ": " << firstRow().toStdString() << " marked " << testing::PrintToString(markedLines());
        if (step.marked.empty()) {
            EXPECT_FALSE(window_->problemList()->isVisible()) << step.name;
            continue;
        }
        QString row = firstRow();
        // The first row must name the topmost marked line: marks {3, 5} need a row starting with
        // 第3行.
        EXPECT_TRUE(row.startsWith(QStringLiteral("第%1行").arg(step.marked.front()))) << row.toStdString();
        EXPECT_TRUE(row.contains(QString::fromStdString(step.message))) << step.name << ": " << row.toStdString();
    }
    EXPECT_EQ(compiled.count(), 0);
    EXPECT_FALSE(window_->runLauncher()->busy());
}

// An opened file is checked at once, before any key.
TEST_F(LiveCheckWindow, AnOpenedFileIsCheckedAtOnce)
{
    openWindow();
    QFile file(dir_.filePath("a.cpp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("int main()\n{\n    return y;\n}\n");
    file.close();
    ASSERT_TRUE(window_->fileCommands()->open(file.fileName()));
    // Asked before the event loop turns again, so a check started by a timer would not be running
    // yet.
    EXPECT_TRUE(checker().schedule().running()) << "started without waiting for a pause";
    ASSERT_TRUE(waitUntil([] { return true; }));
    EXPECT_EQ(markedLines(), std::vector<int>{3});
    EXPECT_TRUE(firstRow().contains(QStringLiteral("「y」没有声明"))) << firstRow().toStdString();
}

TEST_F(LiveCheckWindow, SetIniTurnsItOff)
{
    writeSettings("[check]\nlive=0\n");
    openWindow();
    edit_->pasteText("int main() { return x; }\n");
    ASSERT_TRUE(waitUntil([] { return true; }));
    // Tells the editor its text is saved, which must not bring on a check either.
    send(QsciScintillaBase::SCI_SETSAVEPOINT);
    ASSERT_TRUE(waitUntil([] { return true; }));
    EXPECT_FALSE(window_->problemList()->isVisible());
    EXPECT_EQ(markedLines(), std::vector<int>{});
}

// What 编译运行 shows (here a link error a check cannot see) stays: the
// check it stopped never lands, and moving the caret checks nothing anew.
TEST_F(LiveCheckWindow, CompileAndRunsRowsAreNotReplacedByACheckOfTheSameText)
{
    openWindow();
    // f is declared but never defined, so the text compiles and only linking fails.
    edit_->pasteText("int f();\nint main() { return f(); }\n");
    QSignalSpy compiled(window_.get(), &MainWindow::compileEnded);
    // The paste must have left a check pending, or the idle checker after the trigger would prove
    // nothing.
    ASSERT_TRUE(checker().busy());
    window_->compileAndRunAction()->trigger();
    EXPECT_FALSE(checker().busy()) << "编译运行 took the text: no check of it is due";
    ASSERT_TRUE(compiled.wait(60000));
    // Moves the caret to the second line, as lines count from 0; the wait then gives an unwanted
    // check time to replace the row.
    send(QsciScintillaBase::SCI_GOTOLINE, 1);
    ASSERT_TRUE(waitUntil([] { return true; }));
    EXPECT_TRUE(firstRow().contains(QStringLiteral("f()"))) << firstRow().toStdString();
}

} // namespace
