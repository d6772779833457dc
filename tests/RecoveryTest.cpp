/*
 * Tests text recovery through whole editor windows: what is typed, opened or marked in one window
 * must come back in the next, and a text that cannot be kept must not vanish silently. start()
 * builds a window with a RecoveryKeeper, and tests close the window, drop the Editor to free its
 * recovery file, and start another on the same data folder. SetUp points XDG_DATA_HOME at a folder
 * of the test's own, so kept() can name the recovery files and read() can inspect them directly.
 * Message boxes block close(), so answerNextBox has to be called before it.
 */
#include "EditorFixture.h"

#include "DebugMarks.h"
#include "EditorCommands.h"
#include "FileCommands.h"
#include "WindowCases.h"

#include "RecoveryKeeper.h"
#include "SciMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>

using namespace lanque;
using namespace lanque::test;

namespace {

// Editors that keep their text in a data folder of the test's own.
class Recovery : public EditorFixture {
protected:
    // The window is built with a reference to the colorizer, and the keeper is attached to the
    // window. When an Editor goes out of scope its members are destroyed from the last to the
    // first, so each one outlives what was built on it. The objects live on the heap, so moving an
    // Editor leaves their addresses unchanged.
    struct Editor {
        std::unique_ptr<CodeColorizer> colorizer;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<RecoveryKeeper> keeper;
        CodeStyleEdit *edit() const { return window->editBox(); }
        std::string text() const { return edit()->text().toStdString(); }
    };

    void SetUp() override
    {
        EditorFixture::SetUp();
        dataHome_ = dir_.filePath("data");
        // Has to happen before start(), since the keeper looks for its folder when it is attached.
        setenv("XDG_DATA_HOME", dataHome_.toLocal8Bit().constData(), 1);
    }
    Editor start()
    {
        Editor e;
        e.colorizer = std::make_unique<CodeColorizer>(CodePage::utf8());
        e.window = std::make_unique<MainWindow>(*e.colorizer, dir_.filePath("set.ini"));
        e.window->OnCreated();
        e.keeper = RecoveryKeeper::attach(*e.window);
        e.window->show();
        QCoreApplication::processEvents();
        return e;
    }
    // The editor's document as "{style}text" runs.
    std::string styledOf(Editor &e)
    {
        // styled() reads the fixture's edit_, so it is pointed at this editor first, and it stays
        // there afterwards.
        edit_ = e.edit();
        return styled();
    }
    QString kept(const QString &name = "recovery.cpp") { return dataHome_ + "/lanque/" + name; }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        // The marker text keeps a missing file apart from an empty one in the comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The lines with a breakpoint's dot.
    static std::vector<int> marked(Editor &e)
    {
        std::vector<int> lines;
        for (long line = 0; (line = e.edit()->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line,
                                                             1 << DebugMarks::kBreakpointMarker)) >= 0;
             ++line)
            lines.push_back(static_cast<int>(line) + 1);
        return lines;
    }
    static void toggleOn(Editor &e, int line)
    {
        // The command works on the caret's line, so the caret is moved first. The line parameter
        // counts from 1 and setCursorPosition from 0.
        e.edit()->setCursorPosition(line - 1, 0);
        e.window->action(CommandId::ToggleBreakpoint)->trigger();
    }
    void writeFile(const QString &name, const std::string &bytes)
    {
        QFile file(dir_.filePath(name));
        // A failed ASSERT here leaves only this helper; the test that called it carries on, though
        // it is marked as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    bool open(Editor &e, const QString &name) { return e.window->fileCommands()->flow().open(path(name)); }
    std::string path(const QString &name) { return QFile::encodeName(dir_.filePath(name)).toStdString(); }

    QString dataHome_;
};

TEST_F(Recovery, TextComesBackAfterCloseColouredWithCaretAtEndAndNoUndo)
{
    Editor first = start();
    ASSERT_NE(first.keeper, nullptr);
    typeInto(first.edit(), QStringLiteral("int main() {\n  f（1）;"));
    first.window->close();
    // Taken from the window and not from the keys sent, because typing changes them: the expected
    // runs below show plain brackets for the full-width ones, and a tab ahead of the two typed
    // spaces.
    std::string typed = first.text();
    // Frees recovery.cpp. While the first editor held it, the second would get a file of its own
    // and start empty.
    first = Editor();

    Editor second = start();
    EXPECT_EQ(second.text(), typed);
    EXPECT_EQ(styledOf(second), "{6}int{7} {5}main{7}() {6}{{\n{7}\t  {5}f{7}({8}1{7}){6};\n");
    auto edit = second.edit();
    // Scintilla positions count bytes, as does the size of the UTF-8 string, so equal values put
    // the caret at the very end.
    EXPECT_EQ(edit->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), static_cast<long>(typed.size()));
    EXPECT_EQ(edit->SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0);
}

// The breakpoint case every window runs (WindowCases.h).
TEST_F(Recovery, BreakpointsComeBackWithTheirFileAndWithTheKeptText)
{
    writeFile("a.cpp", kMarkedFile);
    writeFile("b.cpp", "b\n");
    Editor e = start();
    ASSERT_TRUE(open(e, "a.cpp"));
    for (int line : kMarkedLines)
        toggleOn(e, line);
    ASSERT_TRUE(e.window->fileCommands()->flow().save());
    ASSERT_TRUE(open(e, "b.cpp"));
    EXPECT_EQ(marked(e), std::vector<int>{});
    ASSERT_TRUE(open(e, "a.cpp"));
    EXPECT_EQ(marked(e), kMarkedLines);
    // One more line at the top shifts the old contents down by one, so the remembered line numbers
    // would put the dots on the wrong statements.
    writeFile("a.cpp", std::string("// changed\n") + kMarkedFile);
    ASSERT_TRUE(open(e, "a.cpp"));
    EXPECT_EQ(marked(e), std::vector<int>{}) << "changed elsewhere: the lines are no longer those";

    // From here the text belongs to no file, so its breakpoint can come back only along with the
    // kept text.
    e.window->fileCommands()->flow().startNew();
    typeInto(e.edit(), QString::fromUtf8(kMarkedNewText));
    toggleOn(e, kMarkedNewLine);
    e.window->close();
    e = Editor();
    Editor again = start();
    EXPECT_EQ(QString::fromStdString(again.text()).remove('\r'), kMarkedNewText) << "Enter typed the new text's line end";
    EXPECT_EQ(marked(again), std::vector<int>{kMarkedNewLine});
}

// The undo case every window runs (WindowCases.h): typing after the kept
// text came back is undone a line at a time, never with the kept changes.
TEST_F(Recovery, UndoTakesBackOneTypedLineAtATimeThenTheKeptChanges)
{
    writeFile("a.cpp", kUndoFile);
    Editor first = start();
    ASSERT_TRUE(open(first, "a.cpp"));
    first.edit()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    typeInto(first.edit(), QString::fromUtf8(kUndoKeptTyping));
    first.window->close();
    first = Editor();
    Editor second = start();
    ASSERT_EQ(second.text(), std::string(kUndoFile) + kUndoKeptTyping);
    typeInto(second.edit(), QString::fromUtf8(kUndoTyped));
    // Each entry is the whole text expected after one more Ctrl+Z.
    for (const std::string &after : kUndoSteps) {
        QTest::keyClick(second.edit(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(second.text(), after);
    }
}

TEST_F(Recovery, KeptAboutTwoSecondsAfterTypingStops)
{
    Editor e = start();
    typeInto(e.edit(), QStringLiteral("x = 1;"));
    // qWait keeps the event loop running, which a timer needs in order to fire; a plain sleep
    // would hold the save back. The extra 700 ms leave room for a slow machine. The second round
    // shows that typing after a save leads to another one.
    QTest::qWait(RecoveryKeeper::kQuietMs + 700);
    EXPECT_EQ(read(kept()), "x = 1;");
    typeInto(e.edit(), QStringLiteral(" y"));
    QTest::qWait(RecoveryKeeper::kQuietMs + 700);
    EXPECT_EQ(read(kept()), "x = 1; y");
}

TEST_F(Recovery, CorruptFileIsMovedAsideAndTheEditorStartsEmpty)
{
    // No editor has run yet, so the folder for the planted file has to be made here.
    QDir().mkpath(dataHome_ + "/lanque");
    QFile bad(kept());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("int \xFF\xFE;");
    // Closing writes out QFile's buffer, so the editor finds the whole damaged text.
    bad.close();

    Editor e = start();
    ASSERT_NE(e.keeper, nullptr);
    EXPECT_EQ(e.text(), "");
    QStringList aside = QDir(dataHome_ + "/lanque").entryList({"recovery.cpp.bad-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(kept(aside[0])), "int \xFF\xFE;");
}

TEST_F(Recovery, TwoEditorsAtOnceKeepBothTexts)
{
    Editor a = start();
    Editor b = start();
    typeInto(a.edit(), QStringLiteral("// from a"));
    typeInto(b.edit(), QStringLiteral("// from b"));
    a.window->close();
    QTest::qWait(50);                        // file times are as coarse as the kernel's clock tick
    b.window->close();
    EXPECT_EQ(read(kept("recovery.cpp")), "// from a");
    EXPECT_EQ(read(kept("recovery-2.cpp")), "// from b");
    // Both files must be free before the last start, or that editor could not take the newest of
    // them.
    a = Editor();
    b = Editor();
    EXPECT_EQ(start().text(), "// from b");   // the newest one no editor holds
}

// A second editor that never got text, and one whose text was deleted,
// leave no recovery file behind.
TEST_F(Recovery, AnEmptyEditorLeavesNoRecoveryFile)
{
    Editor a = start();
    typeInto(a.edit(), QStringLiteral("int x;"));
    Editor b = start();
    b.window->close();
    EXPECT_FALSE(QFile::exists(kept("recovery-2.cpp")));
    EXPECT_FALSE(QFile::exists(kept(".recovery-2.cpp.lock")));
    // Emptying the text by hand must count like never having typed: closing then removes the file
    // that was held for it.
    a.edit()->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    a.window->close();
    EXPECT_FALSE(QFile::exists(kept("recovery.cpp")));
}

// A second editor whose text is all in its file leaves nothing behind; the
// first keeps its file, so the next start is back on it; unsaved changes
// are always kept.
TEST_F(Recovery, AnotherEditorOnASavedFileLeavesNoRecoveryFile)
{
    writeFile("a.cpp", "int a;\n");
    // Started in this order, the editors hold recovery.cpp, recovery-2.cpp and recovery-3.cpp,
    // which is how the checks below tell them apart.
    Editor a = start();
    Editor b = start();
    Editor c = start();
    for (Editor *e : {&a, &b, &c})
        ASSERT_TRUE(open(*e, "a.cpp"));
    // The caret is at the start of the newly opened file, so the x lands in front of its text and
    // makes only this editor's copy differ from the file.
    typeInto(c.edit(), QStringLiteral("x"));
    for (Editor *e : {&b, &c, &a})
        e->window->close();
    EXPECT_FALSE(QFile::exists(kept("recovery-2.cpp")));
    EXPECT_FALSE(QFile::exists(kept("recovery-2.cpp.file")));
    EXPECT_FALSE(QFile::exists(kept(".recovery-2.cpp.lock")));
    EXPECT_EQ(read(kept("recovery-3.cpp")), "xint a;\n") << "unsaved changes are kept";
    EXPECT_EQ(read(kept("recovery.cpp")), "int a;\n") << "the first editor's file comes back next time";
}

// Clicks the button of that text in the next message box shown; the text
// of the box goes to `shown`.
void answerNextBox(const QString &button, QString *shown, int tries = 100)
{
    // The caller is about to block inside the box's own event loop, and the timer fires there. If
    // no box is up yet, it looks again every 50 ms, about five seconds in all, then gives up and
    // leaves shown untouched. The string behind shown must live until then.
    QTimer::singleShot(50, [=] {
        auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && tries > 0)
            return answerNextBox(button, shown, tries - 1);
        if (!box)
            return;
        *shown = box->text();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == button)
                b->click();
        }
    });
}

TEST_F(Recovery, AFailedSaveIsShownAndClosingAsksBeforeTheTextIsLost)
{
    Editor e = start();
    typeInto(e.edit(), QStringLiteral("int x;"));
    QDir(dataHome_).removeRecursively();         // the folder is gone: no save can succeed
    EXPECT_FALSE(e.keeper->saveNow());
    QStatusBar *status = e.window->statusBar();
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->currentMessage().contains(dataHome_)) << status->currentMessage().toStdString();

    QString asked;
    answerNextBox(QStringLiteral("留在编辑器"), &asked);
    // close() returns false when the window refuses to close, here because the answer was to stay.
    EXPECT_FALSE(e.window->close());
    EXPECT_TRUE(asked.contains(dataHome_)) << asked.toStdString();
    EXPECT_TRUE(e.window->isVisible());
    EXPECT_EQ(e.text(), "int x;");

    QDir().mkpath(dataHome_ + "/lanque");        // room again: the sign goes, the text is kept
    EXPECT_TRUE(e.keeper->saveNow());
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(read(kept()), "int x;");

    // Breaks saving once more, so the other answer can be tried: this time the window closes
    // although the text could not be kept.
    QDir(dataHome_).removeRecursively();
    answerNextBox(QStringLiteral("仍然关闭"), &asked);
    EXPECT_TRUE(e.window->close());
}

TEST_F(Recovery, NoDataFolderStillRunsTheEditorAndSaysTheTextIsNotKept)
{
    // A regular file sits where a parent folder would be needed, so file/data cannot be created
    // below it.
    QFile blocker(dir_.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    setenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("file/data")).constData(), 1);
    Editor e = start();
    // The keeper exists even with nowhere to write; it is what shows the status bar and asks on
    // closing.
    ASSERT_NE(e.keeper, nullptr);
    EXPECT_TRUE(e.window->statusBar()->isVisible());
    typeInto(e.edit(), QStringLiteral("ok"));
    EXPECT_EQ(e.text(), "ok");
    QString asked;
    answerNextBox(QStringLiteral("留在编辑器"), &asked);
    EXPECT_FALSE(e.window->close());
    EXPECT_FALSE(asked.isEmpty());
    // Asked a second time: having stayed once does not settle the question for the next close.
    answerNextBox(QStringLiteral("仍然关闭"), &asked);
    EXPECT_TRUE(e.window->close());
}

} // namespace
