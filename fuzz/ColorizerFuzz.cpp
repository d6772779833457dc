// The colouriser on the editor stand-in: a document is coloured, then edited
// a few times and coloured after each edit. After each round the document is
// the edited text with its full-width marks folded (none when the edit came
// from undo or an input method), the character count is kept, every byte of
// every line's text has a token style, and GetAllText is the document in the
// code page.

#include "CodeColorizer.h"
#include "FuzzSupport.h"
#include "SciMessages.h"
#include "SciStandIn.h"
#include "StyledText.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace lanque;
using namespace lanque::fuzz;

namespace {

void checkStyles(const SciStandIn &editor)
{
    for (int line = 0; line < editor.lineCount(); ++line) {
        for (int p = editor.lineStart(line); p < editor.lineEnd(line); ++p)
            expect(editor.styleAt(p) >= StyleString && editor.styleAt(p) <= StyleNumber,
                   "every byte of a line's text has a token style");
    }
}

// The lines an edit touched, as the document is after it; first > last
// when folding is not allowed.
struct Touched {
    int first;
    int last;
};

// The document as colouring should leave it: the touched lines folded.
std::string expectedText(const SciStandIn &editor, Touched touched)
{
    std::string text = editor.text();
    PunctuationFolder folder(CodePage::utf8());
    for (int line = touched.last; line >= touched.first; --line) {
        int start = editor.lineStart(line);
        std::string piece = text.substr(start, editor.lineEnd(line) - start);
        folder.fold(piece);
        text.replace(start, editor.lineEnd(line) - start, piece);
    }
    return text;
}

void checkRound(const SciStandIn &editor, const CodeColorizer &colorizer, const std::string &expected,
                size_t characters)
{
    expectSame(editor.text(), expected, "the document is the edited text, touched lines folded");
    expect(countCharacters(editor.text(), CodePage::utf8()) == characters, "colouring keeps the character count");
    checkStyles(editor);
    expect(colorizer.GetAllText() == colorizer.codePage().fromUtf8(editor.text()), "GetAllText is the document");
}

// One edit as the user makes it: text replacing a range, maybe from undo or
// while an input method composes.
Touched edit(FuzzedDataProvider &input, SciStandIn &editor, CodeColorizer &colorizer)
{
    int length = static_cast<int>(editor.text().size());
    int start = input.ConsumeIntegralInRange(0, length);
    int end = input.ConsumeIntegralInRange(start, std::min(length, start + 8));
    bool undo = input.ConsumeBool();
    bool composing = input.ConsumeBool();
    std::string text = input.ConsumeRandomLengthString(16);
    editor.replace(start, end, text, undo ? sci::PerformedUndo : 0);
    colorizer.setComposing(composing);
    if (undo || composing || (start == end && text.empty()))
        return {1, 0};   // nothing to fold, or nothing changed
    auto lineOf = [&](size_t position) {
        int line = 0;
        while (line + 1 < editor.lineCount() && editor.lineStart(line + 1) <= static_cast<int>(position))
            ++line;
        return line;
    };
    return {lineOf(start), lineOf(start + text.size())};
}

// Colours and checks the result against the document as it was before.
void colorAndCheck(SciStandIn &editor, CodeColorizer &colorizer, Touched touched)
{
    std::string expected = expectedText(editor, touched);
    size_t characters = countCharacters(editor.text(), CodePage::utf8());
    colorizer.ColorAll();
    checkRound(editor, colorizer, expected, characters);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const CodePage &page = pickCodePage(input.ConsumeIntegral<unsigned char>() % 2);   // UTF-8 or GBK
    SciStandIn editor(input.ConsumeRandomLengthString(2048));
    CodeColorizer colorizer(page);
    editor.setListener([&](int position, int type, int linesAdded, int length) {
        colorizer.notifyModified(position, type, linesAdded, length);
    });
    colorizer.Init(editor.link());
    colorAndCheck(editor, colorizer, {0, editor.lineCount() - 1});
    for (int round = 0; round < 4 && input.remaining_bytes() > 0; ++round)
        colorAndCheck(editor, colorizer, edit(input, editor, colorizer));
    (void)describeStyledLines(editor.link(), page);
    return 0;
}
