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
    for (const char *part : {"打开", "保存", "另存为", "字体", "整理代码", "Ctrl+Shift+A", "编译运行", "安装环境",
                             "帮助", "Ctrl+S", "Esc",
                             "recovery.cpp", "set.ini", "g++", LANQUE_VERSION})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
