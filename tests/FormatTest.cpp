#include "CodeAnchors.h"
#include "CodeTidier.h"
#include "FileTidier.h"
#include "FormatOptions.h"
#include "TempFolder.h"
#include "TidyPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace lanque;

namespace {

const FormatOptions kSpaces{"", 4, false};
const FormatOptions kTabs{"", 4, true};

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text without its blanks and line breaks: what tidying must keep.
std::string codeOf(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isLayoutByte), text.end());
    return text;
}

// Each messy source in tests/format beside its tidied form, read and
// encoded back as --format does (GBK and CR LF files stay so). With
// LANQUE_UPDATE_GOLDEN set, the tidied forms are written anew (check them).
TEST(FormatGoldenTest, MessySourcesComeOutAsTheirTidiedForms)
{
    struct Case {
        std::string source, tidied;
        FormatOptions options;
    };
    const Case cases[] = {
        {"braces.cpp", "braces.tidied", kSpaces},
        {"braces.cpp", "braces.allman.tidied", {"allman", 2, false}},
        {"loops.cpp", "loops.tidied", kTabs},
        {"switch.cpp", "switch.tidied", kSpaces},
        {"oneline_if.cpp", "oneline_if.tidied", kSpaces},
        {"chinese.cpp", "chinese.tidied", kSpaces},
        {"crlf.cpp", "crlf.tidied", kTabs},
        {"gbk.cpp", "gbk.tidied", kTabs},
    };
    for (const Case &c : cases) {
        std::string dir = LANQUE_FORMAT_DIR "/";
        TidiedFile tidied = tidyFile(dir + c.source, c.options);
        ASSERT_TRUE(tidied.ok) << c.source << ": " << tidied.error;
        if (std::getenv("LANQUE_UPDATE_GOLDEN"))
            std::ofstream(dir + c.tidied, std::ios::binary) << tidied.bytes;
        EXPECT_EQ(tidied.bytes, readBytes(dir + c.tidied)) << c.source << " -> " << c.tidied;
        EXPECT_EQ(codeOf(tidied.bytes), codeOf(readBytes(dir + c.source))) << c.source;
    }
}

using FormatFileTest = test::TempFolder;

TEST_F(FormatFileTest, WhatCannotBeReadIsReportedInChineseNamingTheFile)
{
    write("binary.cpp", std::string("int\0main", 8));
    for (const char *name : {"missing.cpp", "binary.cpp"}) {
        TidiedFile tidied = tidyFile(path(name), kSpaces);
        EXPECT_FALSE(tidied.ok) << name;
        EXPECT_TRUE(tidied.bytes.empty());
        EXPECT_NE(tidied.error.find(path(name)), std::string::npos) << tidied.error;
    }
}

TEST_F(FormatFileTest, OptionsComeFromSetIni)
{
    struct Case {
        std::string ini;
        FormatOptions expected;
    };
    const Case cases[] = {
        {"", {"", 4, true}},
        {"[format]\nstyle = Allman\n[edit]\ntabwidth=2\nusetabs=no\n", {"allman", 2, false}},
        {"[format]\nstyle=fancy\n[edit]\ntabwidth=99\nusetabs=yes\n", {"", 4, true}},
        {"[format]\nstyle=kr\n", {"kr", 4, true}},
        {"[format]\nstyle=1tbs\n", {"", 4, true}},   // it would add braces
    };
    for (const Case &c : cases) {
        write("set.ini", c.ini);
        EXPECT_EQ(formatOptionsFromSettings({path("set.ini")}, CodePage::utf8()), c.expected) << c.ini;
    }
}

TEST(CodeTidierTest, IndentAndStyleFollowTheOptions)
{
    const std::string messy = "void f(){\nif(a){\nb();}\n}\n";
    struct Case {
        FormatOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {kTabs, "void f() {\n\tif (a) {\n\t\tb();\n\t}\n}\n"},
        {{"", 2, false}, "void f() {\n  if (a) {\n    b();\n  }\n}\n"},
        {{"allman", 3, false}, "void f()\n{\n   if (a)\n   {\n      b();\n   }\n}\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tidyText(messy, c.options).text, c.expected) << libraryOptionText(c.options);
}

// The ending the text came with stays, whatever the library does with it;
// text the library cannot take comes back whole.
TEST(CodeTidierTest, KeepsTheTextsEndingAndLosesNothing)
{
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"int a=1;", "int a = 1;"},
        {"int a=1;\n", "int a = 1;\n"},
        {"int a=1;\r\nint b;\r\n", "int a = 1;\r\nint b;\r\n"},
        {"int a=1;\n\n\n", "int a = 1;\n\n\n"},
        {"int a=1;\r", "int a = 1;\r"},
        {"int a=1;\rint b=2;\r", "int a = 1;\rint b = 2;\r"},
        // Mixed line ends: between lines, the commonest met so far (CR LF on a
        // tie, LF CR counted as a pair), as the library's own reader writes them.
        {"int a=1;\nint b=2;\r\nint c=3;\r\nint d=4;\n", "int a = 1;\r\nint b = 2;\r\nint c = 3;\r\nint d = 4;\n"},
        {"int a=1;\n\rint b=2;\n\rint c;\n", "int a = 1;\r\nint b = 2;\r\nint c;\n"},
        {"int a=1;\rint b=2;\nint c=3;\r\n", "int a = 1;\nint b = 2;\r\nint c = 3;\r\n"},
        {"int a=1;\nint b=2;\rint c=3;\rint d;\n", "int a = 1;\nint b = 2;\rint c = 3;\rint d;\n"},
        {"", ""},
    };
    for (const Case &c : cases) {
        TidiedText tidied = tidyText(c.text, kSpaces);
        EXPECT_TRUE(tidied.ok) << c.text;
        EXPECT_EQ(tidied.text, c.expected) << c.text;
    }
    const std::string broken = "int main(){ if(x{ \"abc\n}}}\n";
    TidiedText tidied = tidyText(broken, kSpaces);
    EXPECT_TRUE(tidied.ok);
    EXPECT_EQ(codeOf(tidied.text), codeOf(broken));
    for (const std::string &junk : {std::string("\xff\xfe{\x80if(x)\xc3 a=b;\n}"), std::string("\xe4\xb8")}) {
        TidiedText tidied = tidyText(junk, kSpaces);
        EXPECT_TRUE(tidied.ok);
        EXPECT_EQ(codeOf(tidied.text), codeOf(junk));
    }
    // A style that adds braces would change the code: nothing changes.
    const std::string unbraced = "void f()\n{\nif(a)\nb();\n}\n";
    TidiedText braced = tidyText(unbraced, {"1tbs", 4, false});
    EXPECT_FALSE(braced.ok);
    EXPECT_EQ(braced.text, unbraced);
    TidiedText withNul = tidyText(std::string("int a=1;\0x", 10), kSpaces);
    EXPECT_FALSE(withNul.ok);
    EXPECT_EQ(withNul.text, std::string("int a=1;\0x", 10));
    EXPECT_FALSE(withNul.error.empty());
}

// A line that a `\` at the end of a `//` comment joins to the comment is
// comment: it stays byte for byte, however much it looks like code, while
// the lines around it are tidied. A `//` inside a literal starts nothing.
TEST(CodeTidierTest, ALineJoinedToACommentStaysAsItWas)
{
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"int main(){\nint a=1; // note \\\nint   b=2;\nreturn a;\n}\n",
         "int main() {\n\tint a = 1; // note \\\nint   b=2;\n\treturn a;\n}\n"},
        {"int a=1; // two \\  \n  x=y+1; \\\n\tif(a){b=c;}\nint b=2;\n",
         "int a = 1; // two \\  \n  x=y+1; \\\n\tif(a){b=c;}\nint b = 2;\n"},
        {"int a=1; // crlf \\\r\nint   b=2;\r\nint c=3;\r\n", "int a = 1; // crlf \\\r\nint   b=2;\r\nint c = 3;\r\n"},
        // Past literals that hold a quote, "/*" or a digit separator.
        {"char c='\\\\';\nint n=1'000;// ok \\\nint   b=2;\n", "char c = '\\\\';\nint n = 1'000; // ok \\\nint   b=2;\n"},
        {"const char *s=\"/*\"; // c \\\nint   b=2;\n", "const char *s = \"/*\"; // c \\\nint   b=2;\n"},
        {"auto r=R\"x(\")\"//)x\"; // c \\\nint   b=2;\n", "auto r = R\"x(\")\"//)x\"; // c \\\nint   b=2;\n"},
    };
    for (const Case &c : cases) {
        TidiedText tidied = tidyText(c.text, kTabs);
        EXPECT_TRUE(tidied.ok) << c.text << tidied.error;
        EXPECT_EQ(tidied.text, c.expected) << c.text;
    }
}

// Tabs and runs of blanks inside comments and literals are text, not
// layout: tidying keeps them, whichever indentation the options choose.
TEST(CodeTidierTest, BlanksInsideCommentsAndLiteralsStay)
{
    const std::string text = "int main(){\n// a\tb  c\n/* d\te */\nint x=1;\t// f\tg\nputs(\"h\ti  j\");\n}\n";
    for (const FormatOptions &options : {kTabs, kSpaces, FormatOptions{"allman", 2, false}}) {
        TidiedText tidied = tidyText(text, options);
        ASSERT_TRUE(tidied.ok) << libraryOptionText(options);
        for (const char *kept : {"// a\tb  c\n", "/* d\te */", "// f\tg\n", "\"h\ti  j\""})
            EXPECT_NE(tidied.text.find(kept), std::string::npos) << kept << " in\n" << tidied.text;
    }
}

// A line too long to tidy in good time is refused with the reason, the
// text unchanged; one at the bound is tidied.
TEST(CodeTidierTest, ALineTooLongIsRefusedWithTheReason)
{
    auto statement = [](size_t bytes) {
        std::string line = "s=0";
        while (line.size() + 4 < bytes)
            line += "+s*2";
        return line.append(bytes - 1 - line.size(), ' ') + ";";
    };
    const std::string tooLong = "int s;\n" + statement(2001) + "\nint b=2;\n";
    TidiedText refused = tidyText(tooLong, kTabs);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, tooLong);
    EXPECT_NE(refused.error.find("第 2 行太长"), std::string::npos) << refused.error;
    TidiedText atBound = tidyText("int s;\n" + statement(2000) + "\n", kTabs);
    EXPECT_TRUE(atBound.ok) << atBound.error;
    // Many long lines cost as much: the third of the longest kind is
    // refused; short lines cost nothing of that budget.
    std::string many(1000, '\n');
    for (int i = 0; i < 3; ++i)
        many += statement(2000) + "\n";
    TidiedText manyRefused = tidyText(many, kTabs);
    EXPECT_FALSE(manyRefused.ok);
    EXPECT_NE(manyRefused.error.find("第 1003 行"), std::string::npos) << manyRefused.error;
    std::string shortLines;
    for (int i = 0; i < 2000; ++i)
        shortLines += statement(250) + "\n";
    EXPECT_TRUE(tidyText(shortLines + statement(2000) + "\n" + statement(2000) + "\n", kTabs).ok);
}

// A text with "|" at the caret (and "[" "]" around the selection) in, the
// new text with "|" at the new caret out.
struct Marked {
    std::string text;
    size_t caret = 0;
    std::optional<ByteRange> selection;
};

Marked unmark(const std::string &text)
{
    Marked marked;
    ByteRange selection;
    for (char c : text) {
        if (c == '|')
            marked.caret = marked.text.size();
        else if (c == '[')
            selection.start = marked.text.size();
        else if (c == ']')
            marked.selection = ByteRange{selection.start, marked.text.size()};
        else
            marked.text += c;
    }
    return marked;
}

std::string tidiedWithCaret(const std::string &markedText, const FormatOptions &options = kSpaces)
{
    Marked in = unmark(markedText);
    TidyEdit edit = planTidy({in.text, in.caret, in.selection, options});
    std::string out = in.text;
    out.replace(edit.replaced.start, edit.replaced.end - edit.replaced.start, edit.replacement);
    EXPECT_EQ(edit.changed, out != in.text);
    return out.insert(edit.caret, "|");
}

TEST(TidyPlanTest, CaretStaysAtItsCode)
{
    struct Case {
        std::string before, after;
        FormatOptions options = kSpaces;
    };
    const Case cases[] = {
        {"int main(){\nint a|b=1;\n}\n", "int main() {\n    int a|b = 1;\n}\n"},
        {"int main(){\nint ab=|1;\n}\n", "int main() {\n    int ab =| 1;\n}\n"},
        {"int main(){\n  |  x=1;\n}\n", "int main() {\n    |x = 1;\n}\n"},
        {"int main(){\nx=1;   |\n}\n", "int main() {\n    x = 1;|\n}\n"},
        {"int main(){\nx=1;\n   |\ny=2;\n}\n", "int main() {\n    x = 1;\n|\n    y = 2;\n}\n"},
        {"|int main(){\nx=1;\n}", "|int main() {\n    x = 1;\n}"},
        {"int main(){\nx=1;\n}\n|", "int main() {\n    x = 1;\n}\n|"},
        {"void f(){if(a){\nb(|);}}\n", "void f()\n{\n    if (a)\n    {\n        b(|);\n    }\n}\n",
         {"allman", 4, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tidiedWithCaret(c.before, c.options), c.after) << c.before;
}

TEST(TidyPlanTest, TidyTextAsksForNothing)
{
    const std::string tidy = "int main() {\n    int a = 1;\n}\n";
    TidyEdit edit = planTidy({tidy, 20, std::nullopt, kSpaces});
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(edit.caret, 20u);
    EXPECT_TRUE(edit.replacement.empty());
}

// The replacement spans only what changes, so the edit box keeps the rest.
TEST(TidyPlanTest, ReplacesOnlyWhatChanges)
{
    const std::string text = "int main() {\n    int a = 1;\nint b=2;\n    return 0;\n}\n";
    TidyEdit edit = planTidy({text, 0, std::nullopt, kSpaces});
    ASSERT_TRUE(edit.changed);
    EXPECT_EQ(text.substr(edit.replaced.start, edit.replaced.end - edit.replaced.start), "int b=");
    EXPECT_EQ(edit.replacement, "    int b = ");
}

TEST(TidyPlanTest, SelectedLinesOnly)
{
    struct Case {
        std::string before, after;
        FormatOptions options;
    };
    const Case cases[] = {
        // Only the touched lines, indented for their place.
        {"int main(){\nint a=1;\n[int |b=2;\nint c=3;]\nint d=4;\n}\n",
         "int main(){\nint a=1;\n    int |b = 2;\n    int c = 3;\nint d=4;\n}\n", kSpaces},
        // A selection ending at a line's start leaves that line out.
        {"int main(){\n[int a=1;|\n]int b=2;\n}\n", "int main(){\n    int a = 1;|\nint b=2;\n}\n", kSpaces},
        // Blank lines only: nothing to do.
        {"int main(){\n[\n  |\n]x=1;\n}\n", "int main(){\n\n  |\nx=1;\n}\n", kSpaces},
        // A brace a style pulls up from below or into a line above takes its line along.
        {"void f(){\n[if(a)|]\n{\nb();\n}\n}\n", "void f(){\n    if (a)| {\nb();\n}\n}\n", {"java", 4, false}},
        {"void f(){\nif(a)\n[{|]\nb();\n}\n}\n", "void f(){\n    if (a) {|\nb();\n}\n}\n", {"java", 4, false}},
        // A brace a style breaks off stays within the selection.
        {"void f()\n{\n[if(a){|]\nb();\n}\n}\n", "void f()\n{\n    if (a)\n    {|\nb();\n}\n}\n",
         {"allman", 4, false}},
    };
    for (const Case &c : cases) {
        std::string out = tidiedWithCaret(c.before, c.options);
        EXPECT_EQ(out, c.after) << c.before;
        EXPECT_EQ(codeOf(unmark(out).text), codeOf(unmark(c.before).text)) << c.before;
    }
}

} // namespace
