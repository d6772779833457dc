// The colouriser against a real Win32 Scintilla window, with the cases of
// the offscreen editor tests that are not about Qt. Runs with the system
// code page, 936 (GBK) under the test set-up.
#include "ScintillaWindow.h"

#include "BracketEdits.h"
#include "BracketIndex.h"

#include "SciMessages.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lanque;
using namespace lanque::test;

namespace {

// Drives a Scintilla window and its colouriser with typed, inserted and deleted text, then
// compares the UTF-8 document and a dump of its styles with expected strings. SetUp gives every
// test a fresh window on the system code page, and the tests reach it through w(). In a dump a
// number in braces is the style that starts there; it is stated anew on each line, and the last
// line gets a line end even when the document has none. The bracket test also hooks an index onto
// the same edits.
class Win32Coloring : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<ScintillaWindow>(CodePage::system());
        ASSERT_TRUE(window_->ok()) << "no Scintilla window: " << GetLastError();
    }
    ScintillaWindow &w() { return *window_; }
    int caret() { return static_cast<int>(w().send(sci::GetCurrentPos)); }

    std::unique_ptr<ScintillaWindow> window_;
};

TEST_F(Win32Coloring, SystemCodePageIsGbk)
{
    // The byte strings in the later tests are GBK, so another system code page would make them
    // fail for a reason that has nothing to do with colouring.
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(w().colorizer().codePage().name(), "GBK");
}

TEST_F(Win32Coloring, TypedLineIsColouredAsTyped)
{
    w().type("printf(\"a, b\");");
    EXPECT_EQ(w().styled(), "{5}printf{7}({3}\"a, b\"{7}){6};\n");
    w().type("\nx = 1.5;");
    EXPECT_EQ(w().styled(), "{5}printf{7}({3}\"a, b\"{7}){6};\n{6}x{7} = {6}1.5;\n");
}

TEST_F(Win32Coloring, TypedFullWidthPunctuationArrivesAsAscii)
{
    w().type("if（a，b）；s=“x”");
    EXPECT_EQ(w().documentUtf8(), "if(a,b);s=\"x\"");
    // The caret is a byte position in the folded text: `if(a,b);` is 8 bytes and `s="x"` is 5,
    // which gives 13.
    EXPECT_EQ(caret(), 13);
    EXPECT_EQ(w().styled(), "{5}if{7}({6}a{7},{6}b{7}){6};s{7}={3}\"x\"\n");
}

TEST_F(Win32Coloring, TypedChineseTextIsKeptAndColoured)
{
    w().type("f（中，文）");
    EXPECT_EQ(w().documentUtf8(), "f(中,文)");
    // Chinese characters take three bytes each in UTF-8, so the caret stands at 10: four ASCII
    // bytes and two times three.
    EXPECT_EQ(caret(), static_cast<int>(std::string("f(中,文)").size()));
    EXPECT_EQ(w().styled(), "{5}f{7}({6}中{7},{6}文{7})\n");
}

TEST_F(Win32Coloring, OneUndoRemovesATypedFullWidthBracket)
{
    w().type("x;");
    w().press(VK_LEFT);                      // a caret move ends the typing step
    w().type("（");
    ASSERT_EQ(w().documentUtf8(), "x(;");
    w().undo();
    EXPECT_EQ(w().documentUtf8(), "x;");
    w().redo();
    EXPECT_EQ(w().documentUtf8(), "x(;");
    EXPECT_EQ(w().styled(), "{5}x{7}({6};\n");
}

TEST_F(Win32Coloring, FoldingOfInsertedTextUndoesWithoutRefolding)
{
    w().type("a");
    w().insert(1, "（b）");
    EXPECT_EQ(w().documentUtf8(), "a(b)");
    // Folding is a step of its own on top of the insertion, so the first undo brings the
    // full-width brackets back and they must stay as they are.
    w().undo();
    EXPECT_EQ(w().documentUtf8(), "a（b）");
    EXPECT_EQ(w().styled(), "{5}a{7}（{6}b{7}）\n");
    w().undo();
    EXPECT_EQ(w().documentUtf8(), "a");
    w().redo();
    EXPECT_EQ(w().documentUtf8(), "a（b）");
    w().redo();
    EXPECT_EQ(w().documentUtf8(), "a(b)");
    // Three steps are left to undo here: the fold, the insertion and the typed `a`. The fourth
    // undo finds nothing and must leave the text empty.
    for (int i = 0; i < 4; ++i)
        w().undo();
    EXPECT_EQ(w().documentUtf8(), "");
}

TEST_F(Win32Coloring, InsertingAndDeletingLinesKeepsEveryLineRight)
{
    w().type("a(1)\nb = 2\n// c");
    w().send(sci::SetSel, 2, 8);             // from inside line 0 into line 1
    w().press(VK_DELETE);
    EXPECT_EQ(w().documentUtf8(), "a(= 2\r\n// c");
    EXPECT_EQ(w().styled(), "{5}a{7}(= {8}2\n{4}// c\n");
    w().undo();
    EXPECT_EQ(w().styled(), "{5}a{7}({8}1{7})\n{6}b{7} = {8}2\n{4}// c\n");
}

TEST_F(Win32Coloring, EmojiKeepsItsBytesUnderGbk)
{
    w().type("s = \"😀\";");
    EXPECT_EQ(w().documentUtf8(), "s = \"😀\";");
    EXPECT_EQ(w().styled(), "{6}s{7} = {3}\"😀\";\n");
    w().insert(0, "（");
    EXPECT_EQ(w().documentUtf8(), "(s = \"😀\";");
}

TEST_F(Win32Coloring, GetAllTextInCodePage936)
{
    EXPECT_EQ(w().colorizer().GetAllText(), "");
    w().type("a\nb");
    EXPECT_EQ(w().colorizer().GetAllText(), "a\r\nb");
    w().type("\n中文");
    EXPECT_EQ(w().colorizer().GetAllText(), "a\r\nb\r\n\xD6\xD0\xCE\xC4");
    // The length is passed because the text starts with a NUL: 6 bytes of lines, 4 of GBK and
    // these 5 make the 15 expected below.
    w().send(sci::AddText, 5, reinterpret_cast<intptr_t>("\0tail"));   // nothing after a NUL is lost
    EXPECT_EQ(w().colorizer().GetAllText(), std::string("a\r\nb\r\n\xD6\xD0\xCE\xC4\0tail", 15));
}

TEST_F(Win32Coloring, ReplaceRangeAndInsertTextTakeCodePageText)
{
    w().colorizer().InsertText("\xD6\xD0", 0);
    EXPECT_EQ(w().documentUtf8(), "中");
    // The range counts the document's UTF-8 bytes, three for this character, although it was
    // handed over as two GBK bytes.
    w().colorizer().ReplaceRange("ab", 0, 3);
    EXPECT_EQ(w().documentUtf8(), "ab");
}

TEST_F(Win32Coloring, TenThousandLinePasteEndsFullyColoured)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "sum(i" + std::to_string(i) + ");\r\n";
    w().send(sci::ReplaceSel, 0, reinterpret_cast<intptr_t>(text.c_str()));
    std::string all = w().styled();
    // Style 0 is what Scintilla gives text that nobody has styled, so finding it would mean that
    // part of the paste was skipped.
    EXPECT_EQ(all.find("{0}"), std::string::npos);
    EXPECT_NE(all.find("{5}sum{7}({6}i9999{7}){6};\n"), std::string::npos);
}

// The bracket index kept up to date with a Win32 Scintilla's edits, as in
// the offscreen editor's tests.
TEST_F(Win32Coloring, BracketPartnersMatchAPlainScanThroughRandomEdits)
{
    EditorLink link = w().colorizer().editor();
    BracketIndex index(link);
    // The hook holds a reference to the local index while the window outlives this function, so it
    // is cleared again at the end.
    w().alsoModified = [&index](int p, int t, int l, int n) { index.notifyModified(p, t, l, n); };
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_EQ(partnerMismatchThroughEdits(link, index, seed, [this] { w().settle(); }), "") << "seed " << seed;
    w().alsoModified = nullptr;
}

} // namespace
