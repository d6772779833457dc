#include "EditorCommands.h"
#include "HelpText.h"
#include "WindowTitle.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

TEST(WindowTitle, FollowsTheFileAndItsChanges)
{
    EXPECT_EQ(windowTitle("", false), "蓝鹊牌G++编辑器");
    EXPECT_EQ(windowTitle("", true), "蓝鹊牌G++编辑器");
    EXPECT_EQ(windowTitle("/home/u/作业/a.cpp", false), "a.cpp - 蓝鹊牌G++编辑器");
    EXPECT_EQ(windowTitle("/home/u/作业/a.cpp", true), "*a.cpp - 蓝鹊牌G++编辑器");
    EXPECT_EQ(windowTitle("b.cpp", true), "*b.cpp - 蓝鹊牌G++编辑器");
}

TEST(HelpText, NamesEveryMenuItemAndTheVersion)
{
    std::string help = helpText();
    for (const char *part : {"Esc", "recovery.cpp", "set.ini", "g++", "user-guide", LANQUE_VERSION})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // Every command of the menus, with its key.
    for (const EditorCommand &command : editorCommands()) {
        EXPECT_NE(help.find(command.text), std::string::npos) << command.text;
        EXPECT_NE(help.find(command.key), std::string::npos) << command.key;
    }
}

// Every menu item is explained with its menu and key, so a new command or a
// changed key cannot go missing from the help.
TEST(HelpText, ExplainsEveryCommandWithItsKey)
{
    std::string help = helpText();
    for (const EditorCommand &command : editorCommands()) {
        std::string item = std::string(command.menu) + " → " + std::string(command.text);
        if (!command.key.empty())
            item += "（" + std::string(command.key) + "）";
        EXPECT_NE(help.find(item + "："), std::string::npos) << item;
    }
    for (const char *part : {"检查运行（Ctrl+F9）", "运行样例（F6）", "样例", "调试控制台", "断点", "帮助（F1）"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
