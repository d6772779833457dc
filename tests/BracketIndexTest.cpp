#include "EditorFixture.h"

#include "BracketEdits.h"
#include "BracketIndex.h"
#include "SciMessages.h"

using namespace lanque;
using namespace lanque::test;

namespace {

// The index of a real window's editor, kept up to date with its edits while
// the window colours them, against a plain scan of the whole document.
class BracketIndexEdits : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
        link_ = edit_->link();
        QObject::connect(edit_, &CodeStyleEdit::textModified, edit_,
                         [this](int p, int t, int l, int n) { index_.notifyModified(p, t, l, n); });
    }

    EditorLink link_;
    BracketIndex index_{link_};
};

TEST_F(BracketIndexEdits, PartnersMatchAPlainScanThroughRandomEdits)
{
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_EQ(partnerMismatchThroughEdits(link_, index_, seed, [this] { settle(); }), "") << "seed " << seed;
}

// An edit far from both brackets, after the partner was last sought: a
// document of blocks of lines with "(" on its first line.
struct FarEditCase {
    const char *name;
    int line;              // where the edit happens
    const char *inserted;  // put at the line's start
    int removedLines;      // then removed from the line on, line ends included
    bool undone;
};

TEST_F(BracketIndexEdits, EditFarAwayMovesThePartner)
{
    const FarEditCase cases[] = {
        {"a closing bracket typed", 300, ")", 0, false},
        {"one typed in a comment", 300, "// )", 0, false},
        {"one pasted with lines", 200, "x\r\n)\r\n", 0, false},
        {"the partner removed with its lines", 390, "", 20, false},
        {"the removal undone", 390, "", 20, true},
        {"an opening one typed before it", 100, "(", 0, false},
    };
    for (const auto &[name, line, inserted, removedLines, undone] : cases) {
        std::string text = "f(\r\n";
        for (int i = 1; i < 500; ++i)
            text += i == 400 ? "x);\r\n" : "x;\r\n";
        send(sci::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
        settle();
        ASSERT_EQ(index_.findPartner(1), static_cast<int>(text.find(')'))) << name;
        int start = static_cast<int>(send(sci::PositionFromLine, line));
        send(sci::InsertText, start, reinterpret_cast<intptr_t>(inserted));
        send(2645 /* DeleteRange */, start, send(sci::PositionFromLine, line + removedLines) - start);
        if (undone)
            send(2176 /* Undo */);
        settle();
        BracketEdits reference(link_);
        EXPECT_EQ(index_.findPartner(1), reference.scannedPartner(1)) << name;
    }
}

} // namespace
