/*
 * Drives the window's debugger from outside, with clicks, menu actions and typed keys, and reads
 * the outcome from the margin marks, the status bar and the trees. gdb answers in its own time, so
 * after a command the tests keep the event loop running until the expected state is there or a
 * time limit passes. The fixture puts the test program into the editor before each test and ends
 * the session after it. The last test hides gdb to see how a start fails.
 */
#include "DebugCommands.h"
#include "DebugPanels.h"
#include "EditorCommands.h"
#include "EditorFixture.h"
#include "WindowCases.h"

#include <QDockWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

using namespace lanque;
using namespace lanque::test;

namespace {

// The Qt window's 调试 menu driving the real gdb: the program's console is
// the test's own terminal (set.ini's terminal is empty).
class DebugWindowTest : public EditorFixture {
protected:
    // The settings are written before the window opens, and debug_ can be fetched only once the
    // window exists.
    void SetUp() override
    {
        EditorFixture::SetUp();
        writeSettings("[run]\nterminal=\n");
        openWindow();
        send(QsciScintillaBase::SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(kDebugProgram));
        settle();
        debug_ = window_->debugCommands();
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so a session left in the middle is stopped before the
        // base fixture cleans up.
        debug_->stopDebugging();
        EditorFixture::TearDown();
    }

    // A real click in the debugger's margin beside a line.
    void clickMargin(int line)
    {
        // Adds up the widths of the margins to the left, then half of the debugger's own, to land
        // in its middle.
        int x = 0;
        for (int margin = 0; margin < DebugMarks::kMargin; ++margin)
            x += static_cast<int>(send(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin));
        x += DebugMarks::kMarginWidth / 2;
        intptr_t position = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
        // The message gives the top of the line; half the text height leads to its middle.
        int y = static_cast<int>(send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position)) +
                static_cast<int>(send(QsciScintillaBase::SCI_TEXTHEIGHT, line - 1)) / 2;
        QTest::mouseClick(edit_->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        settle();
    }
    // The command a key of the command table runs.
    static CommandId commandOf(const std::string &key)
    {
        for (const EditorCommand &command : editorCommands())
            if (command.key == key)
                return command.id;
        ADD_FAILURE() << "no command has the key " << key;
        return CommandId::Help;
    }
    // Triggers a command and waits until the program has stopped again (or
    // the session is over), at most 20 seconds.
    void run(CommandId command)
    {
        window_->action(command)->trigger();
        QElapsedTimer clock;
        clock.start();
        // Relies on the trigger having already started the session or left the old stop; otherwise
        // the loop would end at once on the stop before. qWait keeps the event loop going, so that
        // gdb's output is handled meanwhile.
        while (debug_->controller().active() && !debug_->controller().view().stopped && clock.elapsed() < 20000)
            QTest::qWait(20);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(!debug_->controller().active() || debug_->controller().view().stopped)
            << "gdb did not stop in time";
        settle();
    }
    QTreeWidgetItem *variable(const QString &name)
    {
        // Matches the first column of the top-level rows only, so a member of the same name inside
        // a value is not found.
        QList<QTreeWidgetItem *> found = debug_->panels()->variables()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    bool readOnly() { return send(QsciScintillaBase::SCI_GETREADONLY) != 0; }

    DebugCommands *debug_ = nullptr;
};

// The session every window runs (WindowCases.h), here with the real gdb.
TEST_F(DebugWindowTest, AMarginClickSetsABreakpointThatStopsTheProgramAndStepsShowChangedValues)
{
    clickMargin(kDebugBreakpoint);
    EXPECT_EQ(debug_->marks().breakpoints(), std::vector<int>{kDebugBreakpoint});
    clickMargin(3);
    clickMargin(3);
    EXPECT_EQ(debug_->marks().breakpoints(), std::vector<int>{kDebugBreakpoint}) << "a second click removes the dot";

    for (const DebugStep &step : kDebugSteps) {
        run(commandOf(step.key));
        ASSERT_TRUE(debug_->controller().active()) << step.key;
        EXPECT_EQ(debug_->marks().currentLine(), step.line) << step.key;
        EXPECT_NE(window_->statusBar()->currentMessage().indexOf(QString::fromStdString(step.reason)), -1)
            << step.key << ": " << window_->statusBar()->currentMessage().toStdString();
        EXPECT_TRUE(readOnly());
        EXPECT_TRUE(window_->findChild<QDockWidget *>(QStringLiteral("变量"))->isVisible());
        QTreeWidgetItem *sum = variable(QStringLiteral("sum")), *v = variable(QStringLiteral("v"));
        ASSERT_TRUE(sum && v) << step.key;
        EXPECT_EQ(sum->text(1).toStdString(), step.sum) << step.key;
        // Red in the value column marks a change since the last stop; v must not turn red at any
        // of these steps.
        EXPECT_EQ(sum->foreground(1).color() == QColor(Qt::red), step.sumChanged) << step.key;
        EXPECT_NE(v->foreground(1).color(), QColor(Qt::red)) << step.key;
        EXPECT_EQ(v->text(1).toStdString(), kDebugVectorShown) << step.key;
        // Ends the test unless there are three children, since child(2) would otherwise be null
        // below.
        ASSERT_EQ(v->childCount(), 3) << step.key;
        EXPECT_EQ(v->child(2)->text(1).toStdString(), step.lastOfV) << step.key;
    }

    run(CommandId::StopDebugging);
    EXPECT_FALSE(debug_->controller().active());
    EXPECT_FALSE(readOnly());
    EXPECT_EQ(debug_->marks().currentLine(), 0);
    EXPECT_FALSE(window_->findChild<QDockWidget *>(QStringLiteral("变量"))->isVisible());
    EXPECT_EQ(debug_->marks().breakpoints(), std::vector<int>{kDebugBreakpoint}) << "the dot stays for the next start";
}

TEST_F(DebugWindowTest, WithoutBreakpointsItStopsInMainAndABreakpointOnAnEmptyLineMovesToCodeAndAWatchIsRead)
{
    run(CommandId::StartOrContinue);
    EXPECT_EQ(debug_->marks().currentLine(), 3);
    edit_->setCursorPosition(4, 0);   // line 5, empty
    window_->action(CommandId::ToggleBreakpoint)->trigger();
    QElapsedTimer clock;
    clock.start();
    while (debug_->marks().breakpoints() != std::vector<int>{6} && clock.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_EQ(debug_->marks().breakpoints(), std::vector<int>{6});
    run(CommandId::StartOrContinue);
    EXPECT_EQ(debug_->marks().currentLine(), 6);

    QTreeWidget *watches = debug_->panels()->watches();
    QTest::keyClicks(debug_->panels()->watchInput(), QStringLiteral("sum + 1"));
    QTest::keyClick(debug_->panels()->watchInput(), Qt::Key_Return);
    clock.restart();
    // Waits for the value as well as the row, since the checks below need both.
    while ((watches->topLevelItemCount() != 1 || watches->topLevelItem(0)->text(1).isEmpty()) &&
           clock.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_EQ(watches->topLevelItemCount(), 1);
    EXPECT_EQ(watches->topLevelItem(0)->text(0), QStringLiteral("sum + 1"));
    EXPECT_EQ(watches->topLevelItem(0)->text(1), QStringLiteral("1"));
    run(CommandId::StepOver);
    run(CommandId::StepOver);
    EXPECT_EQ(debug_->marks().currentLine(), 6);
    EXPECT_EQ(watches->topLevelItem(0)->text(1), QStringLiteral("5")) << "read again at each stop";
    watches->setCurrentItem(watches->topLevelItem(0));
    for (QPushButton *button : debug_->panels()->watchInput()->parentWidget()->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("删除"))
            button->click();
    EXPECT_EQ(watches->topLevelItemCount(), 0);

    for (int turn = 0; turn < 10 && debug_->controller().active(); ++turn)   // on to the end
        run(CommandId::StartOrContinue);
    EXPECT_NE(window_->statusBar()->currentMessage().indexOf(QStringLiteral("程序结束（返回值 15）")), -1)
        << window_->statusBar()->currentMessage().toStdString();
    EXPECT_FALSE(readOnly());
}

TEST_F(DebugWindowTest, WithoutGdbItSaysHowToGetItAndStartsNothing)
{
    QByteArray path = qgetenv("PATH");
    // With only the test's own folder in PATH no gdb is found. PATH belongs to the whole process,
    // so it is put back right after the trigger for the tests that follow.
    qputenv("PATH", dir_.path().toLocal8Bit());
    QString message;
    QObject::connect(debug_, &DebugCommands::failed, [&message](const QString &text) { message = text; });
    // A modal message keeps the trigger below from returning until it is closed. The timer, set
    // beforehand, fires inside the message's own event loop and closes it.
    QTimer::singleShot(50, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window_->action(CommandId::StartOrContinue)->trigger();
    qputenv("PATH", path);
    EXPECT_NE(message.indexOf(QStringLiteral("apt install gdb")), -1) << message.toStdString();
    EXPECT_FALSE(debug_->controller().active());
    EXPECT_FALSE(readOnly());
}

} // namespace
