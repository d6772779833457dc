#include "EditorFixture.h"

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
    QStringList menuTexts()
    {
        QStringList texts;
        for (QAction *menu : window_->menuBar()->actions()) {
            texts << menu->text();
            for (QAction *item : menu->menu()->actions())
                texts << "  " + item->text();
        }
        return texts;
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

TEST_F(MainWindowTest, FourMenusWithTheirItems)
{
    QStringList expected{"文件", "  打开…", "  保存", "  另存为…", "设置", "  字体", "  整理代码",
                         "编译", "  编译运行", "关于", "  安装环境", "  帮助"};
    EXPECT_EQ(menuTexts(), expected);
    EXPECT_EQ(window_->openAction()->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window_->saveAction()->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window_->saveAsAction()->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(window_->tidyAction()->shortcut(), QKeySequence("Ctrl+Shift+A"));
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

// What the box shows beyond the text, as the window's description sets it.
TEST_F(MainWindowTest, NoLineEndsCaretLineOrIndentationGuidesShown)
{
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETVIEWEOL), 0);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 0);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETINDENTATIONGUIDES), QsciScintillaBase::SC_IV_NONE);
    EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), QsciScintillaBase::SCWS_INVISIBLE);
}

} // namespace
