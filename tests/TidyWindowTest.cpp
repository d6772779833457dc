/*
 * Tidies a file in a real editor window through the keyboard shortcut and checks text, caret and
 * title, then undoes it. The cases run in one window, each writing and opening a.cpp afresh. The
 * title's star shows whether the document differs from what was opened.
 */
#include "EditorFixture.h"
#include "FileCommands.h"
#include "TidyWindowCases.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

const QString kTitle = QStringLiteral("a.cpp - 蓝鹊牌G++编辑器");
const QString kChangedTitle = QStringLiteral("*a.cpp - 蓝鹊牌G++编辑器");

class TidyWindowTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
    }
    void open(const std::string &bytes)
    {
        QFile file(dir_.filePath("a.cpp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        ASSERT_TRUE(window_->fileCommands()->open(dir_.filePath("a.cpp")));
        settle();
    }
    void place(const TidyWindowCase &c)
    {
        // Offsets found in the UTF-8 text serve directly as Scintilla positions, since both count
        // bytes. The first occurrence of each marker is used: the caret goes behind caretAfter, or
        // the selection runs from the start of selectFrom to the end of selectTo.
        std::string text = documentUtf8();
        if (c.selectFrom.empty()) {
            send(QsciScintillaBase::SCI_GOTOPOS, text.find(c.caretAfter) + c.caretAfter.size());
            return;
        }
        send(QsciScintillaBase::SCI_SETSEL, text.find(c.selectFrom), text.find(c.selectTo) + c.selectTo.size());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Qt delivers shortcuts to the active window.
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(edit_, key, modifiers);
        settle();
    }
    intptr_t caret() { return send(QsciScintillaBase::SCI_GETCURRENTPOS); }
};

TEST_F(TidyWindowTest, TidiesAsOneUndoStepKeepingTheCaretOnItsLine)
{
    for (const TidyWindowCase &c : kTidyWindowCases) {
        SCOPED_TRACE(c.name);
        open(c.file);
        place(c);
        key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(documentUtf8(), c.expected);
        EXPECT_EQ(send(QsciScintillaBase::SCI_LINEFROMPOSITION, caret()), c.caretLine);
        EXPECT_EQ(documentUtf8().substr(0, caret()).ends_with(c.caretAfterTidy), true);
        // A tidy that alters nothing must not mark the file as changed.
        bool changed = c.expected != c.file;
        EXPECT_EQ(window_->windowTitle(), changed ? kChangedTitle : kTitle);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(documentUtf8(), c.file);
        // Nothing is left to undo after a single Ctrl+Z, which proves the tidy was one step, or
        // none where the text stayed the same.
        EXPECT_EQ(send(QsciScintillaBase::SCI_CANUNDO), 0);
        EXPECT_EQ(window_->windowTitle(), kTitle);
    }
}

} // namespace
