/*
 * Opens the fixture's editor and asks Scintilla which fonts, sizes, colours and margins it ended
 * up with, so the checks see the widget's own state. The small getters of the fixture class each
 * send one message for one style number. Settings are written before openWindow, because the tests
 * expect the opened editor to show them already; the last test instead calls Init directly on an
 * editor that is already open.
 */
#include "EditorFixture.h"
#include "EditorFont.h"

#include "SciMessages.h"

using namespace lanque;
using namespace lanque::test;

namespace {

class ColorizerInit : public EditorFixture {
protected:
    std::string font(int style)
    {
        // Scintilla writes the face name into this buffer as UTF-8; zeroing it makes the result an
        // empty string if nothing is written.
        char face[128] = {};
        send(sci::StyleGetFont, style, reinterpret_cast<intptr_t>(face));
        return face;
    }
    int size(int style) { return static_cast<int>(send(sci::StyleGetSize, style)); }
    int fore(int style) { return static_cast<int>(send(sci::StyleGetFore, style)); }
    int back(int style) { return static_cast<int>(send(sci::StyleGetBack, style)); }
};

TEST_F(ColorizerInit, WithoutSettingsUsesHeitiAt15AndStyleOneAt19)
{
    openWindow();
    EXPECT_EQ(send(sci::GetCodePage), sci::CodePageUtf8);
    EXPECT_EQ(size(1), 19);
    for (int style = 1; style <= 8; ++style) {
        EXPECT_EQ(font(style), "黑体") << style;
        if (style > 1) {
            EXPECT_EQ(size(style), 15) << style;
        }
    }
}

TEST_F(ColorizerInit, StylesCarryTheirColours)
{
    openWindow();
    // Scintilla keeps colours as 0xBBGGRR, red in the lowest byte: 0x0000FF of style 7 is pure red
    // and 0xFF0000 of style 5 is pure blue.
    const std::pair<int, int> foreground[] = {
        {2, 0x000000}, {3, 0x000080}, {4, 0x008000}, {5, 0xFF0000},
        {6, 0x000000}, {7, 0x0000FF}, {8, 0xFF0090}};
    for (auto [style, colour] : foreground)
        EXPECT_EQ(fore(style), colour) << style;
    EXPECT_EQ(back(2), 0xECECEC);
    const int kDefaultStyle = 32;  // only style 2 has a background of its own
    for (int style : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(back(style), back(kDefaultStyle)) << style;
}

TEST_F(ColorizerInit, LineNumberMarginAndTextMargins)
{
    openWindow();
    EXPECT_EQ(send(sci::GetMarginTypeN, 1), sci::MarginNumber);
    EXPECT_EQ(send(sci::GetMarginWidthN, 1), 24);
    // These two are the blank pixels beside the text, apart from the numbered margins checked
    // above.
    EXPECT_EQ(send(sci::GetMarginLeft), 6);
    EXPECT_EQ(send(sci::GetMarginRight), 6);
}

TEST_F(ColorizerInit, SettingsChooseFaceAndASizeHeldToRange)
{
    // The size is held to range before style 1 gets its extra 4: 0 becomes kMinSize, so style 1
    // shows kMinSize + 4 and not a clamped 0 + 4.
    writeSettings("[font]\nsize=0\nfont=WenQuanYi Zen Hei\n");
    openWindow();
    EXPECT_EQ(font(6), "WenQuanYi Zen Hei");
    EXPECT_EQ(size(1), EditorFont::kMinSize + 4);
    EXPECT_EQ(size(6), EditorFont::kMinSize);
}

// Scintilla measures tabs in the default style: it must be the editor's
// font, else a tab is four spaces of some small font.
TEST_F(ColorizerInit, ATabIsFourSpacesOfTheEditorFont)
{
    writeSettings("[font]\nsize=30\n");
    openWindow();
    send(sci::SetText, 0, reinterpret_cast<intptr_t>("\tx\n    x"));
    settle();
    // In the text, byte 0 is the tab, 1 the first x, 2 the newline, 3 to 6 the spaces and 7 the
    // second x, so positions 1 and 7 must share one x coordinate. The check for more than 30
    // pixels keeps a narrow tab from passing.
    const unsigned kPointXFromPosition = 2164;
    intptr_t afterTab = send(kPointXFromPosition, 0, 1), afterSpaces = send(kPointXFromPosition, 0, 7);
    EXPECT_GT(afterTab, send(kPointXFromPosition, 0, 0) + 30);
    EXPECT_EQ(afterTab, afterSpaces);
}

TEST_F(ColorizerInit, AllOptionsApplied)
{
    openWindow();
    // No face is set here, so the options' own default, 宋体, replaces the 黑体 of a window without
    // settings. Style 1 is 11 + 2 = 13.
    ColorizerOptions options;
    options.sizeDelta = 2;
    options.fontSize = 11;
    options.style2Fore = 0x010203;
    options.style2Back = 0x040506;
    options.commentFore = 0x111111;
    options.stringFore = 0x222222;
    options.separatorFore = 0x333333;
    colorizer_->Init(edit_->link(), options);
    EXPECT_EQ(font(3), "宋体");
    EXPECT_EQ(size(1), 13);
    EXPECT_EQ(size(8), 11);
    EXPECT_EQ(fore(2), 0x010203);
    EXPECT_EQ(back(2), 0x040506);
    EXPECT_EQ(fore(4), 0x111111);
    EXPECT_EQ(fore(3), 0x222222);
    EXPECT_EQ(fore(7), 0x333333);
}

} // namespace
