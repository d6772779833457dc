/*
 * Checks the list of compile problems together with the marks it puts into the edit box. A program
 * and its captured g++ output go through diagnoseCompile, and showDiagnostics turns the result
 * into rows, margin markers and underlines. The tests then click or press keys in the list and
 * read the caret and the marks back through Scintilla messages. Lines and columns are counted from
 * 1 here and from 0 by Scintilla, so the helpers convert them.
 */
#include "EditorFixture.h"

#include "CompileReport.h"
#include "ProblemList.h"
#include "WindowCases.h"

#include <QFile>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

const QString kFixtures = QStringLiteral(LANQUE_GOLDEN_DIR "/../diagnostics/");

// A fixture that cannot be opened gives empty bytes; the checks on rows and marks then fail.
QByteArray fixture(const QString &name)
{
    QFile file(kFixtures + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's problem list for a fixture program in the edit box, with
// the rows its captured g++ output gives.
class ProblemListTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
        list_ = window_->problemList();
    }
    // The program has to be in the box before its problems are shown, because markers and
    // underlines are attached to the text that is there. Setting the text afterwards would replace
    // what they mark.
    void showFixture(const QString &name)
    {
        QByteArray source = fixture(name + ".cpp");
        edit_->SendScintilla(QsciScintillaBase::SCI_SETTEXT, source.constData());
        settle();
        list_->showDiagnostics(diagnoseCompile(fixture(name + ".log").toStdString(), (name + ".cpp").toStdString(),
                                               source.toStdString(), CodePage::utf8()));
        settle();
    }
    // Columns count bytes, not characters: column 10 is nine bytes after the start of the line.
    intptr_t position(int line, int column)
    {
        return send(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1) + column - 1;
    }
    // Gives a bit mask with one bit for each marker on the line, so comparing it with a single bit
    // also shows that no other marker is there.
    int markersOn(int line) { return static_cast<int>(send(QsciScintillaBase::SCI_MARKERGET, line - 1)); }
    bool underlined(int indicator, intptr_t at)
    {
        return send(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, at) != 0;
    }
    void click(int row)
    {
        // The rectangle is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the list itself.
        QRect rect = list_->visualItemRect(list_->item(row));
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, rect.center());
    }
    intptr_t caret() { return send(QsciScintillaBase::SCI_GETCURRENTPOS); }

    ProblemList *list_ = nullptr;
};

// Markers are numbered, but Scintilla reports and searches them as bit sets, hence the shifts.
constexpr int kError = 1 << ProblemMarks::kErrorMarker, kWarning = 1 << ProblemMarks::kWarningMarker;

TEST_F(ProblemListTest, RowsMarkersAndUnderlines)
{
    EXPECT_FALSE(list_->isVisible());
    showFixture("missing_include");
    ASSERT_TRUE(list_->isVisible());
    ASSERT_EQ(list_->count(), 3);
    EXPECT_EQ(list_->item(0)->text(), QStringLiteral("第5行 错误：「std」里没有「vector」\n"
                                                     "提示：用 vector 要先包含它的头文件：在文件开头加上 #include <vector>"));
    EXPECT_EQ(list_->item(0)->toolTip(), list_->item(0)->text() + QStringLiteral("\n\ng++ 原文：'vector' is not a member of 'std'"));
    EXPECT_TRUE(list_->item(2)->text().startsWith(QStringLiteral("第6行 错误：「v」没有声明")));
    for (int row = 0; row < list_->count(); ++row)
        EXPECT_TRUE(list_->item(row)->toolTip().startsWith(list_->item(row)->text())) << "a row cut at the edge is read whole";
    EXPECT_EQ(markersOn(4), 0);
    EXPECT_EQ(markersOn(5), kError);
    EXPECT_EQ(markersOn(6), kError);
    // `vector` on line 5 is underlined, and not the `::` before it.
    EXPECT_TRUE(underlined(ProblemMarks::kErrorIndicator, position(5, 10)));
    // The word is six bytes long, so starting at column 10 its last byte is at column 15; column 9
    // holds a colon.
    EXPECT_TRUE(underlined(ProblemMarks::kErrorIndicator, position(5, 15)));
    EXPECT_FALSE(underlined(ProblemMarks::kErrorIndicator, position(5, 9)));
    EXPECT_GT(send(QsciScintillaBase::SCI_GETMARGINWIDTHN, ProblemMarks::kMargin), 0);
}

TEST_F(ProblemListTest, MissingSemicolonIsMarkedAtTheEndOfTheStatement)
{
    showFixture("missing_semicolon");
    EXPECT_EQ(markersOn(5), kError);
    EXPECT_EQ(markersOn(7), 0);
    EXPECT_TRUE(underlined(ProblemMarks::kErrorIndicator, position(5, 13)));   // the `1` of `int a = 1`
    click(0);
    // The caret goes after the `1` in column 13, to the place where the semicolon has to be typed.
    EXPECT_EQ(caret(), position(5, 14));
}

TEST_F(ProblemListTest, WarningsHaveTheirOwnMarker)
{
    showFixture("warnings");
    EXPECT_EQ(markersOn(6), kWarning);
    EXPECT_TRUE(underlined(ProblemMarks::kWarningIndicator, position(10, 32)));
}

TEST_F(ProblemListTest, ClickAndEnterMoveTheCaretAndFocusEvenAfterEdits)
{
    showFixture("missing_include");
    list_->setFocus();
    click(1);
    EXPECT_EQ(caret(), position(5, 17));
    EXPECT_TRUE(edit_->hasFocus());

    edit_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "// two new\n// lines\n");   // marks move down
    settle();
    list_->setFocus();
    list_->setCurrentRow(2);
    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_EQ(caret(), position(8, 18));
    EXPECT_TRUE(edit_->hasFocus());
    click(0);
    EXPECT_EQ(caret(), position(7, 10));
}

TEST_F(ProblemListTest, RowsWithoutALineMoveNothing)
{
    showFixture("misspelled_main");
    ASSERT_EQ(list_->count(), 1);
    EXPECT_TRUE(list_->item(0)->text().startsWith(QStringLiteral("错误：没有找到「main」的定义（只有声明）\n提示：")));
    // Starts the caret away from 0, so that a jump to the beginning of the text would show.
    send(QsciScintillaBase::SCI_GOTOPOS, 5);
    click(0);
    EXPECT_EQ(caret(), 5);
}

TEST_F(ProblemListTest, NextCompileReplacesACleanOneHides)
{
    showFixture("missing_include");
    showFixture("missing_semicolon");
    EXPECT_EQ(list_->count(), 1);
    EXPECT_EQ(markersOn(6), 0);
    EXPECT_FALSE(underlined(ProblemMarks::kErrorIndicator, position(5, 10)));

    list_->showDiagnostics({});
    EXPECT_FALSE(list_->isVisible());
    EXPECT_EQ(list_->count(), 0);
    // Searches from the first line for either marker; -1 means that no line has one.
    EXPECT_EQ(send(QsciScintillaBase::SCI_MARKERNEXT, 0, kError | kWarning), -1);
    EXPECT_FALSE(underlined(ProblemMarks::kErrorIndicator, position(5, 13)));
    EXPECT_EQ(send(QsciScintillaBase::SCI_GETMARGINWIDTHN, ProblemMarks::kMargin), 0);
}

// The problem list's gestures of every window (WindowCases.h).
TEST_F(ProblemListTest, GesturesOfEveryWindow)
{
    for (const ProblemClickCase &c : kProblemClickCases) {
        SCOPED_TRACE(c.name);
        // Setting the text and the problems anew in each round keeps the cases independent of each
        // other.
        edit_->SendScintilla(QsciScintillaBase::SCI_SETTEXT, "l1\nl2\nl3\nl4\n");
        Diagnostic second{Severity::Error, 2, 1, "a", {}, ""}, third{Severity::Error, 3, 2, "b", {}, ""};
        list_->showDiagnostics({second, third});
        settle();
        // The row is selected before the caret goes back to 0, so a caret move caused by the
        // selection cannot pass for the effect of the gesture.
        list_->setCurrentRow(c.selected);
        send(QsciScintillaBase::SCI_GOTOPOS, 0);
        list_->setFocus();
        switch (c.gesture) {
        case ProblemClickCase::Click: click(c.row); break;
        case ProblemClickCase::Enter: QTest::keyClick(list_, Qt::Key_Return); break;
        case ProblemClickCase::ArrowDown: QTest::keyClick(list_, Qt::Key_Down); break;
        }
        EXPECT_EQ(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<uintptr_t>(caret())), c.caretLine);
    }
}

} // namespace
