#include "DebugPanels.h"
#include "EditorFixture.h"
#include "WindowCases.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QScrollBar>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

class MainWindowTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
    }
};

TEST_F(MainWindowTest, TitleSizeAndFrame)
{
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("蓝鹊牌G++编辑器"));
    EXPECT_EQ(window_->size(), QSize(555, 381));
    Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// The first start is at its first size; later ones at the size the user
// last left the window at.
TEST_F(MainWindowTest, TheWindowStartsAtTheSizeTheUserLastLeftItAt)
{
    window_->resize(700, 500);
    window_->close();
    openWindow();
    EXPECT_EQ(window_->size(), QSize(700, 500));
    window_->close();
    openWindow();
    EXPECT_EQ(window_->size(), QSize(700, 500)) << "a window left at its start size keeps it";
}

// The menus of every window (WindowCases.h), each item with its key.
TEST_F(MainWindowTest, MenusShowTheirItemsWithTheirKeys)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> shown;
    for (QAction *menu : window_->menuBar()->actions()) {
        shown.push_back({menu->text().toStdString(), {}});
        for (QAction *item : menu->menu()->actions()) {
            QString key = item->shortcut().toString(QKeySequence::PortableText);
            shown.back().second.push_back((item->text() + (key.isEmpty() ? "" : "\t" + key)).toStdString());
        }
    }
    EXPECT_EQ(shown, kShownMenus);
}

TEST_F(MainWindowTest, EditBoxFillsTheAreaBelowTheMenuBarOnEveryResize)
{
    for (QSize size : {QSize(555, 381), QSize(800, 600), QSize(300, 200)}) {
        window_->resize(size);
        QCoreApplication::processEvents();
        QRect box(edit_->mapTo(window_.get(), QPoint(0, 0)), edit_->size());   // the problem list is hidden
        EXPECT_EQ(box.top(), window_->menuBar()->geometry().bottom() + 1);
        EXPECT_EQ(box.left(), 0);
        EXPECT_EQ(box.width(), window_->width());
        EXPECT_EQ(box.bottom(), window_->height() - 1);
    }
}

TEST_F(MainWindowTest, EscInTheEditBoxClosesTheWindow)
{
    typeText("int main");
    ASSERT_TRUE(window_->isVisible());
    QTest::keyClick(edit_, Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowTest, TabAndEnterStayInTheEditBox)
{
    typeText("a");
    QTest::keyClick(edit_, Qt::Key_Tab);
    QTest::keyClick(edit_, Qt::Key_Return);
    settle();
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(documentUtf8(), "a\t\r\n");
}

// 帮助, and 字体 when its dialog is cancelled, leave the text as it is.
TEST_F(MainWindowTest, HelpAndACancelledFontLeaveTheTextAlone)
{
    typeText("x = 1;");
    std::string before = styled();
    QTimer::singleShot(50, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window_->fontAction()->trigger();
    window_->helpAction()->trigger();
    EXPECT_EQ(styled(), before);
    EXPECT_TRUE(window_->isVisible());
}

// Text wider and longer than the box neither wraps nor brings scroll bars.
TEST_F(MainWindowTest, LongTextNeitherWrapsNorScrollsWithBars)
{
    std::string line(400, 'x');
    for (int i = 0; i < 60; ++i)
        edit_->pasteText(QByteArray::fromStdString(line + "\r\n"));
    settle();
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL), 1);
    EXPECT_FALSE(edit_->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(edit_->verticalScrollBar()->isVisible());
}

// The margin case every window runs (WindowCases.h).
TEST_F(MainWindowTest, TheLineNumberMarginHoldsTheLastNumberWhole)
{
    auto margin = [this] { return send(QsciScintillaBase::SCI_GETMARGINWIDTHN, 1); };
    auto widthOf = [this](const std::string &digits) {
        return send(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER,
                    reinterpret_cast<intptr_t>(digits.c_str()));
    };
    intptr_t few = margin();
    std::string text;
    for (int i = 1; i < kManyLines; ++i)
        text += "x\n";
    edit_->pasteText(QByteArray::fromStdString(text));
    settle();
    EXPECT_GT(margin(), widthOf(std::to_string(kManyLines)));
    EXPECT_GT(margin(), few);
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(edit_, Qt::Key_Equal, Qt::ControlModifier);
    settle();
    EXPECT_GT(margin(), widthOf(std::to_string(kManyLines))) << "zoomed in";
    send(QsciScintillaBase::SCI_SETZOOM, 0);
    send(QsciScintillaBase::SCI_CLEARALL);
    settle();
    EXPECT_EQ(margin(), few);
}

// A view left scrolled sideways (a text put back into a narrow box, an undo
// that put the caret far right) comes back to the first column once the
// caret's line fits; a caret far right keeps the view that shows it.
TEST_F(MainWindowTest, TheFirstColumnComesBackIntoViewWhenTheCaretsLineFits)
{
    auto offset = [this] { return send(QsciScintillaBase::SCI_GETXOFFSET); };
    window_->resize(300, 381);
    window_->show();
    QCoreApplication::processEvents();
    edit_->pasteText(QByteArray(60, 'x'));
    settle();
    ASSERT_GT(offset(), 0) << "the caret at the end of a line wider than the box";
    window_->resize(1200, 381);
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(offset(), 0) << "resized";
    edit_->pasteText(QByteArray(300, 'y'));
    settle();
    intptr_t farRight = offset();
    EXPECT_GT(farRight, 0);
    send(QsciScintillaBase::SCI_DOCUMENTSTART);
    send(QsciScintillaBase::SCI_SETXOFFSET, 200);   // as an undo or a restore may leave it
    QTest::keyClick(edit_, Qt::Key_End);
    QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(offset(), 0) << "undone";
}

// 调试's panels take their room from the code, never from the screen: the
// window keeps its size, and the code gets its room back when they close.
TEST_F(MainWindowTest, DebugPanelsNeitherGrowTheWindowNorKeepTheirRoomWhenClosed)
{
    window_->show();
    QTest::qWait(50);
    QSize before = window_->size();
    QSize code = edit_->size();
    auto *panels = new DebugPanels(window_.get());
    panels->setVisible(true);
    QTest::qWait(50);
    EXPECT_EQ(window_->size(), before);
    EXPECT_LT(edit_->width(), code.width());
    panels->setVisible(false);
    QTest::qWait(50);
    EXPECT_EQ(edit_->size(), code) << "the room is given back";
}

// What the box shows beyond the text, as the window's description sets it.
TEST_F(MainWindowTest, NoLineEndsCaretLineOrIndentationGuidesShown)
{
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETVIEWEOL), 0);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 0);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETINDENTATIONGUIDES), QsciScintillaBase::SC_IV_NONE);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), QsciScintillaBase::SCWS_INVISIBLE);
}

} // namespace
