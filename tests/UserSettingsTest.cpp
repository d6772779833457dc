#include "DataDir.h"
#include "EditorFont.h"
#include "IniText.h"
#include "Settings.h"
#include "CaseName.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace lanque;

namespace {

struct IniCase {
    const char *name;
    std::string before, after;
};

class IniValue : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniValue, ChangesOneKeyAndKeepsTheRest)
{
    EXPECT_EQ(withIniValue(GetParam().before, "font", "size", "12"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniValue, ::testing::Values(
    IniCase{"empty", "", "[font]\nsize=12\n"},
    IniCase{"replaced", "; mine\n[font]\nfont=x\nsize = 15 ; points\n[edit]\nusetabs=0\n",
            "; mine\n[font]\nfont=x\nsize=12\n[edit]\nusetabs=0\n"},
    IniCase{"added to the section", "[Font]\nfont=x\n\n[edit]\nusetabs=0\n", "[Font]\nfont=x\nsize=12\n\n[edit]\nusetabs=0\n"},
    IniCase{"repeat dropped, crlf kept", "[font]\r\nSIZE=1\r\nsize=2\r\n", "[font]\r\nsize=12\r\n"},
    IniCase{"other section only", "[edit]\nusetabs=0", "[edit]\nusetabs=0\n[font]\nsize=12\n"},
    IniCase{"key in another section", "[edit]\nsize=3\n", "[edit]\nsize=3\n[font]\nsize=12\n"}),
    [](const auto &info) { return test::caseName(info.index, info.param.name); });

using UserSettings = test::TempFolder;

TEST_F(UserSettings, UsersFileWinsKeyByKey)
{
    write("program.ini", "[font]\nfont=A\nsize=10\n[edit]\ntabwidth=2\n");
    write("user.ini", "[font]\nsize=20\n");
    Settings settings(std::vector<std::string>{path("program.ini"), path("user.ini")});
    EXPECT_EQ(settings.value("font", "size", ""), "20");
    EXPECT_EQ(settings.value("font", "font", ""), "A");
    EXPECT_EQ(settings.value("edit", "tabwidth", ""), "2");
    EXPECT_TRUE(settings.has("edit", "tabwidth"));
    EXPECT_FALSE(settings.has("run", "terminal"));
    EXPECT_EQ(Settings(std::vector<std::string>{path("program.ini"), path("missing.ini")}).value("font", "size", ""),
              "10");
}

TEST_F(UserSettings, SavedFontKeepsTheFilesOtherLines)
{
    write("lanque/set.ini", "");
    std::string ini = path("new/lanque/set.ini");
    ASSERT_TRUE(EditorFont::save(ini, "Noto Sans Mono", 13).ok());
    EditorFont font = EditorFont::read({ini}, CodePage::utf8());
    EXPECT_EQ(font.face, "Noto Sans Mono");
    EXPECT_EQ(font.size, 13);

    write("set.ini", "; my settings\n[edit]\ntabwidth=2\n[font]\nsize=9\n");
    ASSERT_TRUE(EditorFont::save(path("set.ini"), "宋体", 16).ok());
    EXPECT_EQ(read("set.ini"), "; my settings\n[edit]\ntabwidth=2\n[font]\nsize=16\nfont=宋体\n");
}

// A font dialog offers any size; what reaches set.ini is one the editor takes.
TEST_F(UserSettings, SavedFontSizeIsHeldInRange)
{
    for (auto [chosen, kept] : {std::pair{620, "72"}, {73, "72"}, {72, "72"}, {6, "6"}, {5, "6"}, {-3, "6"}}) {
        ASSERT_TRUE(EditorFont::save(path("set.ini"), "x", chosen).ok());
        EXPECT_EQ(read("set.ini"), std::string("[font]\nfont=x\nsize=") + kept + "\n") << chosen;
    }
}

#ifndef _WIN32
TEST(UserSettingsFile, FollowsXdgConfigHomeWhenAbsolute)
{
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/student", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(userSettingsFile(), "/cfg/lanque/set.ini");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(userSettingsFile(), "/home/student/.config/lanque/set.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userSettingsFile(), "/home/student/.config/lanque/set.ini");
    setenv("HOME", home.c_str(), 1);
}
#endif

} // namespace
