#include "EditorFixture.h"
#include "FileCommands.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

const QString kTitle = QStringLiteral("a.cpp - 蓝鹊牌G++编辑器");
const QString kChangedTitle = QStringLiteral("*a.cpp - 蓝鹊牌G++编辑器");

// 设置 → 整理代码 (Ctrl+Shift+A) on a file opened in the window, indenting
// with four spaces.
class TidyWindowTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        writeSettings("[edit]\nusetabs=no\n");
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
    void caretAfter(const std::string &utf8)
    {
        size_t at = documentUtf8().find(utf8);
        ASSERT_NE(at, std::string::npos) << utf8;
        send(QsciScintillaBase::SCI_GOTOPOS, at + utf8.size());
    }
    void tidyKey()
    {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }
    intptr_t caretLine() { return send(QsciScintillaBase::SCI_LINEFROMPOSITION, send(QsciScintillaBase::SCI_GETCURRENTPOS)); }
    // Whether the caret follows the text.
    bool caretAfterText(const std::string &utf8)
    {
        size_t caret = send(QsciScintillaBase::SCI_GETCURRENTPOS);
        return caret >= utf8.size() && documentUtf8().substr(caret - utf8.size(), utf8.size()) == utf8;
    }
};

const std::string kMessy = "// 中文注释 a=b\r\nint main(){\r\nint a=1;\r\nif(a){\r\nputs(\"你好,世界\");\r\n}\r\n}\r\n";
const std::string kTidy = "// 中文注释 a=b\r\nint main() {\r\n    int a = 1;\r\n    if (a) {\r\n"
                          "        puts(\"你好,世界\");\r\n    }\r\n}\r\n";

TEST_F(TidyWindowTest, TidiesAsOneUndoStepKeepingTheCaretOnItsLine)
{
    open(kMessy);
    caretAfter("puts(\"你好");
    tidyKey();
    EXPECT_EQ(documentUtf8(), kTidy);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_TRUE(caretAfterText("puts(\"你好"));
    EXPECT_EQ(window_->windowTitle(), kChangedTitle);
    QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(documentUtf8(), kMessy);
    EXPECT_EQ(send(QsciScintillaBase::SCI_CANUNDO), 0);
    EXPECT_EQ(window_->windowTitle(), kTitle);
}

TEST_F(TidyWindowTest, TidyTextIsLeftAloneWithNoUndoStep)
{
    open(kTidy);
    caretAfter("int a");
    tidyKey();
    EXPECT_EQ(documentUtf8(), kTidy);
    EXPECT_EQ(send(QsciScintillaBase::SCI_CANUNDO), 0);
    EXPECT_EQ(window_->windowTitle(), kTitle);
    EXPECT_TRUE(caretAfterText("int a"));
}

TEST_F(TidyWindowTest, ASelectionTidiesOnlyItsLines)
{
    open(kMessy);
    size_t start = documentUtf8().find("int a");
    size_t end = documentUtf8().find("if(a)") + 2;
    send(QsciScintillaBase::SCI_SETSEL, start, end);
    tidyKey();
    EXPECT_EQ(documentUtf8(),
              "// 中文注释 a=b\r\nint main(){\r\n    int a = 1;\r\n    if (a) {\r\nputs(\"你好,世界\");\r\n}\r\n}\r\n");
    EXPECT_TRUE(caretAfterText("if"));
}

TEST_F(TidyWindowTest, TheMenuItemSitsUnderSettings)
{
    QMenu *settings = nullptr;
    for (QAction *menu : window_->menuBar()->actions())
        if (menu->text() == QStringLiteral("设置"))
            settings = menu->menu();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->actions().contains(window_->tidyAction()));
    EXPECT_EQ(window_->tidyAction()->text(), QStringLiteral("整理代码"));
}

} // namespace
