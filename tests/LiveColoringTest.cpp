#include "EditorFixture.h"

#include "SciMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

class LiveColoring : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
    }
    int caret() { return static_cast<int>(send(sci::GetCurrentPos)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(edit_, k, m);
        settle();
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }
    // Inserts as a program would, leaving the selection to move with the text.
    void insertUtf8(int position, const std::string &text)
    {
        send(sci::SetTargetRange, position, position);
        send(sci::ReplaceTarget, text.size(), reinterpret_cast<intptr_t>(text.c_str()));
        settle();
    }
    void commitInput(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit_, &event);
        settle();
    }
};

TEST_F(LiveColoring, TypedLineIsColouredAsTyped)
{
    typeText("printf(\"a, b\");");
    EXPECT_EQ(styled(), "{5}printf{7}({3}\"a, b\"{7}){6};\n");
    key(Qt::Key_Return);
    typeText("x = 1.5;");
    EXPECT_EQ(styled(), "{5}printf{7}({3}\"a, b\"{7}){6};\n{6}x{7} = {6}1.5;\n");
}

TEST_F(LiveColoring, EqualLengthChangesAreRestyled)
{
    typeText("f x");
    ASSERT_EQ(styled(), "{6}f{7} {6}x\n");
    send(sci::SetSel, 1, 2);                 // select the blank, type "(": same length
    typeText("(");
    EXPECT_EQ(documentUtf8(), "f(x");
    EXPECT_EQ(styled(), "{5}f{7}({6}x\n");

    edit_->setOverwriteMode(true);           // overtype "x" by ")"
    typeText(")");
    EXPECT_EQ(documentUtf8(), "f()");
    EXPECT_EQ(styled(), "{5}f{7}()\n");
    undo();                                  // undo restores "x", also of equal length
    EXPECT_EQ(documentUtf8(), "f(x");
    EXPECT_EQ(styled(), "{5}f{7}({6}x\n");
}

TEST_F(LiveColoring, TypedFullWidthPunctuationArrivesAsAscii)
{
    typeText("if（a，b）；s=“x”");
    EXPECT_EQ(documentUtf8(), "if(a,b);s=\"x\"");
    EXPECT_EQ(caret(), 13);
    EXPECT_EQ(styled(), "{5}if{7}({6}a{7},{6}b{7}){6};s{7}={3}\"x\"\n");
}

TEST_F(LiveColoring, InputMethodCommitIsFolded)
{
    typeText("f");
    commitInput(QStringLiteral("（中，文）"));
    EXPECT_EQ(documentUtf8(), "f(中,文)");
    EXPECT_EQ(caret(), static_cast<int>(std::string("f(中,文)").size()));
}

// An input method shows its composition in the document before committing
// it; the colouring must leave that text alone until it is committed.
TEST_F(LiveColoring, CompositionIsNotFoldedUntilCommitted)
{
    QsciScintilla plain;                     // the same input without colouring
    plain.show();
    for (QWidget *box : {static_cast<QWidget *>(edit_), static_cast<QWidget *>(&plain)}) {
        typeInto(box, "f");
        QInputMethodEvent composing(QStringLiteral("（，"), {});
        QCoreApplication::sendEvent(box, &composing);
        settle();
    }
    EXPECT_EQ(documentUtf8(), "f（，");
    commitInput(QStringLiteral("（，"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("(,"));
    QCoreApplication::sendEvent(&plain, &commit);
    EXPECT_EQ(documentUtf8(), "f(,");
    EXPECT_EQ(plain.text().toStdString(), "f(,");
    undo();
    QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(documentUtf8(), plain.text().toStdString());
}

TEST_F(LiveColoring, PastedAndDroppedTextIsFolded)
{
    typeText("x");
    QApplication::clipboard()->setText(QStringLiteral("（1，2）；"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(documentUtf8(), "x(1,2);");
    EXPECT_EQ(caret(), 7);
    undo();                                  // the paste arrived folded: one step
    EXPECT_EQ(documentUtf8(), "x");
    redo();

    QMimeData data;
    data.setText(QStringLiteral("“拖”"));
    QPoint end = edit_->viewport()->rect().center();
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_->viewport(), &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_->viewport(), &move);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_->viewport(), &drop);
    settle();
    EXPECT_NE(documentUtf8().find("\"拖\""), std::string::npos) << documentUtf8();
    EXPECT_EQ(documentUtf8().find("“"), std::string::npos);
}

TEST_F(LiveColoring, UndoStepsBackThroughTypingAndNeverLoops)
{
    typeText("abc");
    undo();
    EXPECT_EQ(documentUtf8(), "");
    for (int i = 0; i < 5; ++i)
        undo();
    EXPECT_EQ(documentUtf8(), "");
    redo();
    EXPECT_EQ(documentUtf8(), "abc");
    EXPECT_EQ(styled(), "{6}abc\n");
}

// Undo and redo go through the same steps as in a plain editor that has no
// colouring and was typed the ASCII forms directly.
TEST_F(LiveColoring, UndoAndRedoMatchAnEditorWithoutColouring)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("（"), QStringLiteral("(")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("f（x，y）；"), QStringLiteral("f(x,y);")},
        {QStringLiteral("a = 1;\nb（“s”）\n"), QStringLiteral("a = 1;\nb(\"s\")\n")},
    };
    for (const auto &[typed, ascii] : cases) {
        openWindow();
        QsciScintilla plain;
        plain.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
        plain.show();
        typeText(typed);
        // Each typed line is its own undo step in the editor: the same for
        // the plain one, its step ended after each line end.
        QStringList lines = ascii.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            typeInto(&plain, lines[i]);
            if (i + 1 < lines.size()) {
                QTest::keyClick(&plain, Qt::Key_Return);
                plain.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
                plain.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
            }
        }
        EXPECT_EQ(documentUtf8(), plain.text().toStdString());
        for (int step = 0; step < 6; ++step) {
            undo();
            QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(documentUtf8(), plain.text().toStdString()) << "undo " << step;
        }
        for (int step = 0; step < 6; ++step) {
            redo();
            QTest::keyClick(&plain, Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(documentUtf8(), plain.text().toStdString()) << "redo " << step;
        }
    }
}

TEST_F(LiveColoring, OneUndoRemovesATypedFullWidthBracket)
{
    typeText("x;");
    key(Qt::Key_Left);                       // a caret move ends the typing step
    typeText(QStringLiteral("（"));
    ASSERT_EQ(documentUtf8(), "x(;");
    undo();
    EXPECT_EQ(documentUtf8(), "x;");
    redo();
    EXPECT_EQ(documentUtf8(), "x(;");
    EXPECT_EQ(styled(), "{5}x{7}({6};\n");
}

// Full-width text put in by a program (not typed) is folded by the
// colouring as an edit of its own; undo and redo of it never fold again.
TEST_F(LiveColoring, FoldingOfInsertedTextUndoesWithoutRefolding)
{
    typeText("a");
    insertUtf8(1, "（b）");
    EXPECT_EQ(documentUtf8(), "a(b)");
    undo();
    EXPECT_EQ(documentUtf8(), "a（b）");
    EXPECT_EQ(styled(), "{5}a{7}（{6}b{7}）\n");   // coloured as its folded form
    undo();
    EXPECT_EQ(documentUtf8(), "a");
    redo();
    EXPECT_EQ(documentUtf8(), "a（b）");
    redo();
    EXPECT_EQ(documentUtf8(), "a(b)");
    for (int i = 0; i < 4; ++i)
        undo();
    EXPECT_EQ(documentUtf8(), "");
}

TEST_F(LiveColoring, SelectionAndCaretSurviveARestyle)
{
    typeText("int a;");
    key(Qt::Key_Return);
    typeText("int bc;");
    send(sci::SetSel, 12, 14);               // "bc" on the second line, caret after it
    insertUtf8(0, "x（");                   // folded on line 0, three bytes to one                   // folded on line 0, three bytes to one
    EXPECT_EQ(documentUtf8(), "x(int a;\r\nint bc;");
    EXPECT_EQ(send(sci::GetSelectionStart), 14);    // moved with the text
    EXPECT_EQ(send(sci::GetSelectionEnd), 16);
    EXPECT_EQ(send(sci::GetCurrentPos), 16);
    std::string selected = edit_->selectedText().toStdString();
    EXPECT_EQ(selected, "bc");
}

// Text folded by the colouring itself (not where it came in) keeps the
// caret and the selection on the same characters.
TEST_F(LiveColoring, CaretAndSelectionStayAfterALateFold)
{
    typeText("a");
    insertUtf8(1, "（b）z");
    undo();                                  // the fold undone: full-width marks again
    ASSERT_EQ(documentUtf8(), "a（b）z");
    send(sci::GotoPos, 8);                   // after "）"
    key(Qt::Key_Delete);                     // a change of the line: folded now
    EXPECT_EQ(documentUtf8(), "a(b)");
    EXPECT_EQ(caret(), 4);
    typeText(";");
    EXPECT_EQ(documentUtf8(), "a(b);");

    openWindow();
    typeText("a");
    insertUtf8(1, "（b）z");
    undo();
    send(sci::SetSel, 8, 4);                 // "b）" selected from its end backwards
    insertUtf8(9, "，");                     // an edit after it folds the line
    EXPECT_EQ(documentUtf8(), "a(b)z,");
    EXPECT_EQ(send(sci::GetAnchor), 4);
    EXPECT_EQ(caret(), 2);
}

// Several keys before one repaint: the line changed first moves down when a
// line break is typed above it, and both are styled.
TEST_F(LiveColoring, KeysBeforeOneRepaintLeaveEveryLineStyled)
{
    typeText("a");
    key(Qt::Key_Return);
    typeText("b");
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Up, Qt::Key_Home, Qt::Key_Return})
        QTest::keyClick(edit_, k);
    EXPECT_EQ(documentUtf8(), "\r\na\r\nb1");
    EXPECT_EQ(styled(), "\n{6}a\n{6}b1\n");
}

TEST_F(LiveColoring, CaretMoveAloneRestylesNothing)
{
    typeText("abc");
    send(sci::StartStyling, 0, 31);
    send(sci::SetStyling, 3, 2);             // a mark only a restyle would remove
    key(Qt::Key_Left);
    key(Qt::Key_Home);
    EXPECT_EQ(styled(), "{2}abc\n");
}

TEST_F(LiveColoring, InsertingAndDeletingLinesKeepsEveryLineRight)
{
    typeText("a(1)");
    key(Qt::Key_Return);
    typeText("b = 2");
    key(Qt::Key_Return);
    typeText("// c");
    send(sci::SetSel, 2, 8);                 // from inside line 0 into line 1
    key(Qt::Key_Delete);
    EXPECT_EQ(documentUtf8(), "a(= 2\r\n// c");
    EXPECT_EQ(styled(), "{5}a{7}(= {8}2\n{4}// c\n");
    undo();
    EXPECT_EQ(styled(), "{5}a{7}({8}1{7})\n{6}b{7} = {8}2\n{4}// c\n");
}

// Text starting with LF put after a lone CR makes one CR LF of the two: the
// line count stays, yet the rest of the text is on the next line.
TEST_F(LiveColoring, AnInsertionJoiningCrAndLfStylesTheLineItReaches)
{
    typeText("int a;");
    send(sci::InsertText, 6, reinterpret_cast<intptr_t>("\rb;"));
    settle();
    send(sci::InsertText, 7, reinterpret_cast<intptr_t>("\nf(x);"));
    EXPECT_EQ(documentUtf8(), "int a;\r\nf(x);b;");
    EXPECT_EQ(styled(), "{6}int{7} {6}a;\n{5}f{7}({6}x{7}){6};b;\n");
}

TEST_F(LiveColoring, TenThousandLinePasteEndsFullyColoured)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "sum(i" + std::to_string(i) + ");\r\n";
    edit_->pasteText(QByteArray::fromStdString(text));
    settle();
    std::string all = styled();
    EXPECT_EQ(all.find("{0}"), std::string::npos);
    EXPECT_NE(all.find("{5}sum{7}({6}i9999{7}){6};\n"), std::string::npos);
}

// A paste is styled in runs of many lines: each line as if typed alone,
// a fold in the middle of the paste (it shortens the text after it) not
// shifting the lines below, and the line ends, blank lines included, left
// unstyled as typing leaves them.
TEST_F(LiveColoring, APasteStylesEachLineAsTypedAndLeavesLineEndsUnstyled)
{
    std::string text = "a(1);\r\n\r\n\nb = 2; // c\r\nf（x，y）；\r\n\r\n\"s\" 3\n";
    for (int i = 0; i < 3000; ++i)
        text += "g(" + std::to_string(i) + ");\r\n";
    edit_->pasteText(QByteArray::fromStdString(text));
    settle();
    std::string all = styled();
    EXPECT_EQ(all.substr(0, all.find("{5}g")),
              "{5}a{7}({8}1{7}){6};\n\n\n{4}b = 2; // c\n{5}f{7}({6}x{7},{6}y{7}){6};\n\n{3}\"s\"{7} {8}3\n");
    EXPECT_NE(all.find("{5}g{7}({8}2999{7}){6};\n"), std::string::npos);
    std::string doc = documentUtf8();
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\r' || doc[i] == '\n') {
            ASSERT_EQ(send(sci::GetStyleAt, i), 0) << "line end at " << i;
        }
    }
}

TEST_F(LiveColoring, EmojiKeepsItsBytesUnderGbk)
{
    openWindow(CodePage::named("GBK"));
    typeText("s = \"");
    commitInput(QStringLiteral("😀"));
    typeText("\";");
    EXPECT_EQ(documentUtf8(), "s = \"😀\";");
    EXPECT_EQ(styled(), "{6}s{7} = {3}\"😀\";\n");
    insertUtf8(0, "（");
    EXPECT_EQ(documentUtf8(), "(s = \"😀\";");
}

TEST_F(LiveColoring, GetAllTextInTheCodePage)
{
    EXPECT_EQ(colorizer_->GetAllText(), "");
    typeText("a");
    key(Qt::Key_Return);
    typeText("b");
    EXPECT_EQ(colorizer_->GetAllText(), "a\r\nb");

    edit_->pasteText(QByteArray("\0tail", 5));     // binary junk: nothing after a NUL is lost
    EXPECT_EQ(colorizer_->GetAllText(), std::string("a\r\nb\0tail", 9));

    openWindow(CodePage::named("GBK"));
    typeText(QStringLiteral("中"));
    EXPECT_EQ(colorizer_->GetAllText(), "\xD6\xD0");
}

TEST_F(LiveColoring, ReplaceRangeAndInsertTextTakeCodePageText)
{
    openWindow(CodePage::named("GBK"));
    colorizer_->InsertText("\xD6\xD0", 0);
    EXPECT_EQ(documentUtf8(), "中");
    colorizer_->ReplaceRange("ab", 0, 3);
    EXPECT_EQ(documentUtf8(), "ab");
}

struct IndexCase {
    int position;
    int index;
};

TEST_F(LiveColoring, CharacterIndexesCountLeadBytes)
{
    insertUtf8(0, "a中b");                    // bytes: a, 3 bytes, b
    const IndexCase cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {-1, 0}};
    for (auto [position, index] : cases)
        EXPECT_EQ(colorizer_->ByteToCharIndex(position), index) << position;
    const IndexCase back[] = {{0, 0}, {1, 1}, {4, 2}, {5, 3}, {0, 9}};
    for (auto [position, index] : back)
        EXPECT_EQ(colorizer_->CharIndexToByte(index), position) << index;
}

} // namespace
