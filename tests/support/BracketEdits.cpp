/*
 * Drives an editor through seeded random edits and compares a BracketIndex with a plain scan after
 * each one. fill writes the starting document, editOnce picks and sends an edit, and codeBrackets
 * and scannedPartner read text and styles back from the editor. The settle callback has to run
 * between an edit and the comparison, because both readers depend on the styles.
 */
#include "BracketEdits.h"

#include "BracketIndex.h"
#include "SciMessages.h"
#include "TokenStyle.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lanque::test {

namespace {

enum : unsigned {
    Redo = 2011, ReplaceSel = 2170, Undo = 2176, PositionBefore = 2417, DeleteRange = 2645,
};

// Each opener sits at an even index with its closer right after it, so index ^ 1 gives the
// partner: '[' is 2 and ']' is 3. scannedPartner depends on this order.
constexpr std::string_view kPairs = "()[]{}";

// Many of these are unbalanced or hold half of a line end, so one insertion can change partners
// far away from it.
const char *const kSnippets[] = {
    "(", ")", "[", "]", "{", "}", "\r\n", "\r", "\n", "x", "{\r\n", "}\r\n",
    "f(a, b[2]);\r\n", "\"(\"", "\")]\"", "// ) }\r\n", "/* { */", "“（”", "）", "；",
    "if (x) {\r\n\ty[i] = (1);\r\n}\r\n", "中(文]",
};

// Outside the string and the comment these eight lines balance: the first opens the brace that the
// sixth closes.
const char *const kLines[] = {
    "int f(int a[], int n) {", "    while (n--) { a[n] = (n + 1) * 2; }", "    s = \"(]{\";",
    "    // unmatched ( in a comment", "    g(a[(1)], {2});", "}", "", "    x = [&](int y) { return y; };",
};

} // namespace

void BracketEdits::fill(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(kLines[i % std::size(kLines)]) + "\r\n";
    editor_.send(sci::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

int BracketEdits::pick(int count)
{
    // Both ends are inclusive, so count has to be at least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

// A position at the start of a character (possibly between CR and LF).
int BracketEdits::anyPosition()
{
    int length = static_cast<int>(editor_.send(sci::GetLength));
    // length + 1 makes the end of the document a possible choice too.
    return startOfChar(pick(length + 1));
}

int BracketEdits::startOfChar(int position) const
{
    // Asking from position + 1 takes a position inside a multi-byte character back to its first
    // byte.
    return position == 0 ? 0 : static_cast<int>(editor_.send(PositionBefore, position + 1));
}

void BracketEdits::editOnce()
{
    // Kinds 0 to 3 insert a snippet, 4 and 5 delete, 6 pastes, 7 and 8 undo, 9 redoes and 10 works
    // on a lone CR.
    int kind = pick(11);
    if (kind == 10) {
        // A line end put in as CR, and in a later edit LF and more after
        // it: the two join, and the text after the LF lands on the next line.
        int cr = loneCr();
        if (cr < 0)
            editor_.send(sci::InsertText, anyPosition(), reinterpret_cast<intptr_t>("\r"));
        else
            editor_.send(sci::InsertText, cr + 1, reinterpret_cast<intptr_t>("\n)}"));
    } else if (kind < 4) {
        editor_.send(sci::InsertText, anyPosition(), reinterpret_cast<intptr_t>(kSnippets[pick(std::size(kSnippets))]));
    } else if (kind < 6) {
        int from = anyPosition();
        // The far end is at most 400 bytes past from but may also lie before it, hence min and abs
        // in the call below.
        int to = startOfChar(std::min(anyPosition(), from + 400));
        editor_.send(DeleteRange, std::min(from, to), std::abs(to - from));
    } else if (kind < 7) {
        int from = anyPosition();
        // When the second pick falls before from, max leaves the selection empty and the paste
        // becomes a plain insertion.
        editor_.send(sci::SetSel, from, std::max(from, anyPosition()));
        std::string pasted = std::string(kLines[pick(std::size(kLines))]) + "\r\n" + kSnippets[pick(std::size(kSnippets))];
        editor_.send(ReplaceSel, 0, reinterpret_cast<intptr_t>(pasted.c_str()));
    } else {
        for (int n = pick(3) + 1; n > 0; --n)
            editor_.send(kind < 9 ? Undo : Redo);
    }
}

int BracketEdits::loneCr() const
{
    // The view lies over the editor's own buffer, so it holds only until the text next changes.
    std::string_view text(reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer)),
                          static_cast<size_t>(editor_.send(sci::GetLength)));
    for (size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
        // A CR that is the last byte does not count, so editOnce then inserts another CR instead
        // of an LF.
        if (cr + 1 < text.size() && text[cr + 1] != '\n')
            return static_cast<int>(cr);
    }
    return -1;
}

std::vector<int> BracketEdits::codeBrackets() const
{
    std::vector<int> found;
    int length = static_cast<int>(editor_.send(sci::GetLength));
    auto text = reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer));
    for (int i = 0; i < length; ++i) {
        auto style = editor_.send(sci::GetStyleAt, i);
        if (kPairs.find(text[i]) != std::string_view::npos && style != StyleString && style != StyleComment)
            found.push_back(i);
    }
    return found;
}

int BracketEdits::scannedPartner(int position) const
{
    int length = static_cast<int>(editor_.send(sci::GetLength));
    auto text = reinterpret_cast<const char *>(editor_.send(sci::GetCharacterPointer));
    size_t at = kPairs.find(text[position]);
    if (at == std::string_view::npos)
        return -1;
    char bracket = kPairs[at], seek = kPairs[at ^ 1];
    // An opener scans forward and a closer scans backward.
    int step = at % 2 == 0 ? 1 : -1;
    int depth = 0;
    for (int i = position; i >= 0 && i < length; i += step) {
        auto style = editor_.send(sci::GetStyleAt, i);
        // Only brackets of the same kind count: in "([)]" the round pair matches across the square
        // one.
        if ((text[i] != bracket && text[i] != seek) || style == StyleString || style == StyleComment)
            continue;
        // The starting bracket is counted first: in "(a(b))" from 0 the depth runs 1, 2, 1, 0 and
        // 5 is returned.
        depth += text[i] == bracket ? 1 : -1;
        if (depth == 0)
            return i;
    }
    return -1;
}

namespace {

// Every code bracket from every `stride`th one on, against the scan.
std::string mismatch(const BracketEdits &edits, BracketIndex &index, size_t stride, const std::string &after)
{
    std::vector<int> brackets = edits.codeBrackets();
    for (size_t i = 0; i < brackets.size(); i += stride) {
        int found = index.findPartner(brackets[i]);
        int scanned = edits.scannedPartner(brackets[i]);
        if (found != scanned)
            return "bracket at " + std::to_string(brackets[i]) + " after " + after + ": partner " +
                   std::to_string(found) + ", the scan finds " + std::to_string(scanned);
    }
    return {};
}

} // namespace

std::string partnerMismatchThroughEdits(EditorLink editor, BracketIndex &index, unsigned seed,
                                        const std::function<void()> &settle)
{
    constexpr int kSteps = 150;
    BracketEdits edits(editor, seed);
    edits.fill(420);
    settle();
    std::string found;
    // Stopping at the first difference leaves the editor holding the document that showed it.
    for (int step = 0; step < kSteps && found.empty(); ++step) {
        edits.editOnce();
        settle();
        // The stride runs from 17 to 21 with the step, so the sample shifts between edits.
        found = mismatch(edits, index, 17 + step % 5, "edit " + std::to_string(step));
    }
    return found.empty() ? mismatch(edits, index, 1, "the last edit") : found;
}

} // namespace lanque::test
