/*
 * Types into a real editor window and checks automatic indentation, undo grouping, bracket
 * highlighting and the indentation settings. Keys and direct Scintilla messages are followed by
 * settle(), so that the results are read after the editor has reacted. Positions are byte offsets
 * into the UTF-8 document, where a line break takes two bytes (CRLF) when Enter makes it. Tests
 * that need other settings write them first and then open the window again.
 */
#include "EditorFixture.h"

#include "IndentSetting.h"
#include "SciMessages.h"

#include <QImage>
#include <QTest>

using namespace lanque;
using namespace lanque::test;

namespace {

class TypingComfort : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(edit_, k, m);
        settle();
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }
    // Types line by line, letting the colouring run before each Enter.
    void typeLines(const QString &text)
    {
        // Enter is pressed between pieces, so "x\n" splits into "x" and an empty piece and gives
        // exactly one Enter.
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                key(Qt::Key_Return);
            typeText(lines[i]);
        }
    }
    // New text and the caret in it, seen by one update of the editor.
    void placeText(const std::string &utf8, int caret)
    {
        // The message takes a pointer to zero-terminated text, passed as an integer.
        send(sci::SetText, 0, reinterpret_cast<intptr_t>(utf8.c_str()));
        send(sci::GotoPos, caret);
        settle();
    }
    // The position of the highlighted bracket and that of its partner, -1 for none.
    std::pair<int, int> highlighted() const
    {
        return {window_->braceHighlighter().bracket(), window_->braceHighlighter().partner()};
    }
};

struct TypingCase {
    const char *typed;   // "\n" is Enter, "\t" the Tab key
    const char *document;
};

TEST_F(TypingComfort, EnterKeepsTheIndentationAndBracesAddOrTakeALevel)
{
    // In the nested case the indentation goes 0, 1, 2 tabs as the braces open; each "}" typed
    // first on its line takes one tab away, and Enter after it keeps the level reached. A brace
    // inside a comment or string changes nothing.
    const TypingCase cases[] = {
        {"int x;\n", "int x;\r\n"},
        {"\tint x;\n", "\tint x;\r\n\t"},
        {"\t  x;\n", "\t  x;\r\n\t  "},                      // blanks kept as they are
        {"int main() {\n", "int main() {\r\n\t"},
        {"if（a）{  \nx;\n}", "if(a){  \r\n\tx;\r\n}"},          // folded bracket, blanks after "{"
        {"{\n{\nx;\n}\n}", "{\r\n\t{\r\n\t\tx;\r\n\t}\r\n}"},
        {"\t\tx; }", "\t\tx; }"},                            // "}" after code: no dedent
        {"}", "}"},
        {"// {\n", "// {\r\n"},                             // brace in a comment
        {"s = \"{\";\n", "s = \"{\";\r\n"},
        {"f(\"{\")\n", "f(\"{\")\r\n"},
        {"\"{\"\n", "\"{\"\r\n"},                            // brace in a string
    };
    for (const auto &[typed, document] : cases) {
        // A new window gives each case an empty document.
        openWindow();
        typeLines(QString::fromUtf8(typed));
        EXPECT_EQ(documentUtf8(), document) << typed;
        // The caret must end behind the inserted indentation, ready for typing.
        EXPECT_EQ(send(sci::GetCurrentPos), static_cast<intptr_t>(std::string(document).size())) << typed;
    }
}

TEST_F(TypingComfort, EnterBetweenBracesLeavesTheClosingOneAtTheOuterLevel)
{
    typeText("\tf() {}");
    key(Qt::Key_Left);
    // The caret is between the braces, so "}" moves to the new line and gets the one tab of the
    // line that opened it, not two.
    key(Qt::Key_Return);
    EXPECT_EQ(documentUtf8(), "\tf() {\r\n\t}");
}

TEST_F(TypingComfort, SpacesAndWidthFromSettings)
{
    writeSettings("[edit]\ntabwidth=2\nusetabs=no\n");
    // The window opened by SetUp predates these settings; a new one is needed to pick them up.
    openWindow();
    EXPECT_EQ(send(sci::GetTabWidth), 2);
    EXPECT_EQ(send(sci::GetUseTabs), 0);
    // The last line starts with the two blanks kept by Enter plus the typed one, three in all. Its
    // "}" takes away one level of two, which leaves one blank.
    typeLines("{\n{\nx;\n}\n }");
    EXPECT_EQ(documentUtf8(), "{\r\n  {\r\n    x;\r\n  }\r\n }");
}

TEST_F(TypingComfort, TabIsFourColumnsAndAKeyOfItsOwn)
{
    EXPECT_EQ(send(sci::GetTabWidth), 4);
    EXPECT_EQ(send(sci::GetUseTabs), 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(documentUtf8(), "\t");
}

TEST_F(TypingComfort, EnterAndItsIndentationAreOneUndoStep)
{
    placeText("int main() {", 12);           // a step of its own, before the typing
    key(Qt::Key_Return);
    ASSERT_EQ(documentUtf8(), "int main() {\r\n\t");
    // A single undo removes both the line break and the tab, and puts the caret back at 12, the
    // end of the text.
    undo();
    EXPECT_EQ(documentUtf8(), "int main() {");
    EXPECT_EQ(send(sci::GetCurrentPos), 12);
    redo();
    EXPECT_EQ(documentUtf8(), "int main() {\r\n\t");
    typeText("x;");
    undo();                                  // the new line's typing is a step of its own
    EXPECT_EQ(documentUtf8(), "int main() {\r\n\t");
    undo();
    EXPECT_EQ(documentUtf8(), "int main() {");
}

TEST_F(TypingComfort, EnterOverASelectionIsOneUndoStepWithItsIndentation)
{
    typeText("\tab");
    // Selects "ab" and leaves the leading tab, which is then copied to the new line. Removing the
    // selection, breaking the line and indenting must undo together.
    send(sci::SetSel, 1, 3);
    key(Qt::Key_Return);
    ASSERT_EQ(documentUtf8(), "\t\r\n\t");
    undo();
    EXPECT_EQ(documentUtf8(), "\tab");
}

TEST_F(TypingComfort, DedentJoinsTheClosingBracesStep)
{
    // Position 5 is the end of the text: one brace, two bytes of line break and two tabs.
    placeText("{\r\n\t\t", 5);
    typeText("}");
    ASSERT_EQ(documentUtf8(), "{\r\n\t}");
    // Undo takes back the brace and restores the removed tab at once; no state with just one of
    // the two may show.
    undo();
    EXPECT_EQ(documentUtf8(), "{\r\n\t\t");
    EXPECT_EQ(send(sci::GetCurrentPos), 5);
    redo();
    EXPECT_EQ(documentUtf8(), "{\r\n\t}");
    // Typing after a redo starts a new step, so the undo removes "x" and leaves the dedented brace
    // alone.
    typeText("x");
    undo();
    EXPECT_EQ(documentUtf8(), "{\r\n\t}");
}

struct BraceCase {
    const char *text;
    int caret;
    int bracket;   // -1: nothing highlighted
    int partner;   // -1: the bracket is unmatched
};

TEST_F(TypingComfort, BracketBesideTheCaretAndItsPartnerAreHighlighted)
{
    // The bracket before the caret is tried first, then the one after it. Partners are sought
    // among brackets of the same kind in code: in the last case "(" at 5 does not disturb the pair
    // 1 and 6, the Chinese character filling bytes 2 to 4.
    const BraceCase cases[] = {
        {"f(a[1])", 7, 6, 1},           // before the caret
        {"f(a[1])", 1, 1, 6},           // after the caret
        {"f(a[1])", 4, 3, 5},           // before wins over after
        {"x = 1", 2, -1, -1},
        {"g(x", 2, 1, -1},              // unmatched
        {"g(x))", 5, 4, -1},
        {"f(\")\")", 6, 5, 1},          // the ")" in the string is not code
        {"f(\")\")", 3, -1, -1},        // nor highlighted itself
        {"f(\"(\")", 1, 1, 5},
        {"{\r\n// }\r\n}", 0, 0, 9},   // the "}" in the comment is skipped
        {"s = \"(\";", 6, -1, -1},
        {"{\r\n\t{\r\n\t}\r\n}", 12, 11, 0},
        {"a[中(]", 2, 1, 6},            // UTF-8 text between
    };
    for (const auto &[text, caret, bracket, partner] : cases) {
        placeText(text, caret);
        EXPECT_EQ(highlighted(), std::make_pair(bracket, partner)) << text << " caret " << caret;
    }
}

TEST_F(TypingComfort, HighlightFollowsTyping)
{
    typeText("if (a) {");
    EXPECT_EQ(highlighted(), std::make_pair(7, -1));
    key(Qt::Key_Return);
    // The caret now stands behind the new line's tab, with no bracket on either side.
    EXPECT_EQ(highlighted(), std::make_pair(-1, -1));
    typeText("}");
    // The line break fills 8 and 9. The typed "}" replaces the tab at 10 and finds its partner at
    // 7.
    EXPECT_EQ(highlighted(), std::make_pair(10, 7));
}

// Edits that leave the caret where it was: the highlight still follows them.
TEST_F(TypingComfort, HighlightFollowsEditsBesideAStillCaret)
{
    placeText("f(x", 2);
    ASSERT_EQ(highlighted(), std::make_pair(1, -1));
    send(sci::InsertText, 3, reinterpret_cast<intptr_t>(")"));
    settle();
    EXPECT_EQ(highlighted(), std::make_pair(1, 3));
    send(sci::InsertText, 3, reinterpret_cast<intptr_t>("[]"));
    settle();
    // The two inserted brackets push ")" from 3 to 5, and the highlight must move with it.
    EXPECT_EQ(highlighted(), std::make_pair(1, 5));
    send(sci::InsertText, 3, reinterpret_cast<intptr_t>("//"));   // the line becomes a comment
    settle();
    EXPECT_EQ(highlighted(), std::make_pair(-1, -1));
}

// Counts pixels of one colour (0xBBGGRR) in the edit box as drawn.
int pixelsOf(QWidget *widget, int bgr)
{
    QImage image = widget->grab().toImage();
    // The lowest byte is red, as in Scintilla's colours: 0x0000FF gives red 255. The comparison
    // below masks out alpha.
    QRgb wanted = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return count;
}

TEST_F(TypingComfort, BraceStylesUseTheEditorFontAndShow)
{
    for (int style : {sci::StyleBraceLight, sci::StyleBraceBad}) {
        EXPECT_EQ(edit_->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, style), 15);
        char face[64] = {};
        edit_->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, style, face);
        EXPECT_STREQ(face, "黑体");
    }
    typeText("f(x)");
    // The background colour is read from the style itself, so the test holds whatever colour is
    // configured. The caret is behind the matched ")".
    EXPECT_GT(pixelsOf(edit_, edit_->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, sci::StyleBraceLight)), 0);
    typeText("(");
    // The new "(" before the caret has no partner and gets the other style.
    EXPECT_GT(pixelsOf(edit_, edit_->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, sci::StyleBraceBad)), 0);
    // Home puts the caret before "f", away from the brackets, so the matching colour must vanish
    // from the drawing.
    key(Qt::Key_Home);
    EXPECT_EQ(pixelsOf(edit_, edit_->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, sci::StyleBraceLight)), 0);
}

struct SettingCase {
    const char *ini;
    int tabWidth;
    bool useTabs;
};

TEST_F(TypingComfort, IndentSettingsReadWithDefaultsForJunk)
{
    // Widths from 1 to 16 are taken, full-width digits included; 0, 17, negative numbers and words
    // give 4. Section and key names ignore case. Each key falls back by itself: tabwidth=-3 with
    // usetabs=off still turns tabs off.
    const SettingCase cases[] = {
        {"", 4, true},
        {"[edit]\ntabwidth=8\n", 8, true},
        {"[Edit]\nTabWidth=１６\nUseTabs=False\n", 16, false},
        {"[edit]\ntabwidth=1\nusetabs=1\n", 1, true},
        {"[edit]\ntabwidth=0\n", 4, true},
        {"[edit]\ntabwidth=17\nusetabs=maybe\n", 4, true},
        {"[edit]\ntabwidth=abc\nusetabs=\n", 4, true},
        {"[edit]\ntabwidth=-3\nusetabs=off\n", 4, false},
        {"[[[\x01\xFF junk\n", 4, true},
    };
    for (const auto &[ini, tabWidth, useTabs] : cases) {
        writeSettings(ini);
        // Reads the file directly, so no window has to be opened for each case.
        IndentOptions options = indentFromSettings({dir_.filePath("set.ini").toStdString()}, CodePage::utf8());
        EXPECT_EQ(options.tabWidth, tabWidth) << ini;
        EXPECT_EQ(options.useTabs, useTabs) << ini;
    }
}

} // namespace
