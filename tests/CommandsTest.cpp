/*
 * Checks how shortcut texts are read into a KeyChord, then uses that same reader on the table of
 * editor commands. A key that the reader refuses, or that two commands share, therefore fails
 * here.
 */
#include "EditorCommands.h"
#include "KeyChord.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace lanque;

namespace {

TEST(KeyChord, ReadsModifiersAndKey)
{
    // functionKey is 0 for a key that is no function key, so a plain "F" gives 0 while "F5" gives
    // 5. In "Ctrl++" the first plus separates and the second is the key.
    struct Case {
        const char *text;
        bool ctrl, shift, alt;
        const char *key;
        int functionKey;
    };
    const Case cases[] = {
        {"Ctrl+O", true, false, false, "O", 0},
        {"Ctrl+Shift+S", true, true, false, "S", 0},
        {"Ctrl+=", true, false, false, "=", 0},
        {"Ctrl+-", true, false, false, "-", 0},
        {"Ctrl++", true, false, false, "+", 0},
        {"F5", false, false, false, "F5", 5},
        {"Shift+F11", false, true, false, "F11", 11},
        {"Alt+F4", false, false, true, "F4", 4},
        {"F", false, false, false, "F", 0},
    };
    for (const Case &c : cases) {
        KeyChord chord = KeyChord::read(c.text);
        EXPECT_TRUE(chord.valid()) << c.text;
        EXPECT_EQ(chord.ctrl, c.ctrl) << c.text;
        EXPECT_EQ(chord.shift, c.shift) << c.text;
        EXPECT_EQ(chord.alt, c.alt) << c.text;
        EXPECT_EQ(chord.key, c.key) << c.text;
        EXPECT_EQ(chord.functionKey(), c.functionKey) << c.text;
    }
}

TEST(KeyChord, RefusesWhatIsNoKey)
{
    // Refused are a missing key, a modifier standing alone, an unknown modifier, a lower-case
    // letter, function numbers out of range, a key given by a word such as Enter, and a leading
    // plus.
    for (const char *text : {"", "Ctrl+", "Ctrl", "Hyper+S", "Ctrl+s", "F25", "F0", "Ctrl+Enter", "+Ctrl+S"})
        EXPECT_FALSE(KeyChord::read(text).valid()) << text;
}

// Every key reads, and no two commands share one (the window would run
// only one of them).
TEST(EditorCommands, KeysReadAndDiffer)
{
    std::set<std::string> seen;
    for (const EditorCommand &command : editorCommands()) {
        // A command may have no shortcut; its empty text would not read as a valid chord.
        if (command.key.empty())
            continue;
        EXPECT_TRUE(KeyChord::read(command.key).valid()) << command.text;
        // insert reports false in second when the text is in the set already, which is how a
        // shared key shows.
        EXPECT_TRUE(seen.insert(std::string(command.key)).second) << command.key;
    }
}

TEST(EditorCommands, EveryCommandHasItsRowAndMenusComeInOrder)
{
    // Looking a command up by its id must lead back to the same row; an id used twice with
    // different texts would fail for one of them.
    for (const EditorCommand &command : editorCommands())
        EXPECT_EQ(editorCommand(command.id).text, command.text);
    EXPECT_EQ(commandMenus(), (std::vector<std::string_view>{"文件", "设置", "编译", "调试", "关于"}));
}

} // namespace
