#include "DataDir.h"
#include "EditorFont.h"
#include "IniText.h"
#include "Settings.h"
#include "WindowSize.h"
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
    IniCase{"key in another section", "[edit]\nsize=3\n", "[edit]\nsize=3\n[font]\nsize=12\n"},
#ifdef _WIN32
    IniCase{"blanks in the brackets: the same section, as Windows reads it", "[ font ]\nsize=3\n",
            "[ font ]\nsize=12\n"}),
#else
    IniCase{"blanks in the brackets: another section, as the reader takes it", "[ font ]\nsize=3\n",
            "[ font ]\nsize=3\n[font]\nsize=12\n"}),
#endif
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

// The window's size the user left it at: kept beside the other lines, read
// back; a size no window could have is none kept.
TEST_F(UserSettings, WindowSizeIsKeptAndOnlyASensibleOneReadBack)
{
    write("set.ini", "[font]\nsize=9\n");
    ASSERT_TRUE(WindowSize::save(path("set.ini"), 800, 600, CodePage::utf8()).ok());
    EXPECT_EQ(read("set.ini"), "[font]\nsize=9\n[window]\nwidth=800\nheight=600\n");
    WindowSize kept = WindowSize::read({path("set.ini")}, CodePage::utf8());
    EXPECT_EQ(std::make_pair(kept.width, kept.height), std::make_pair(800, 600));
    for (const char *text : {"", "[window]\nwidth=800\n", "[window]\nwidth=20\nheight=600\n",
                             "[window]\nwidth=800\nheight=99999999999\n", "[window]\nwidth=-800\nheight=600\n"}) {
        write("set.ini", text);
        EXPECT_FALSE(WindowSize::read({path("set.ini")}, CodePage::utf8()).kept()) << text;
    }
}

// A file behind a byte order mark is changed in its own encoding, mark kept.
TEST(IniEncodings, ValueWrittenInTheFilesEncoding)
{
    const CodePage gbk = CodePage::named("GBK");
    std::string value = gbk.fromUtf8("宋体");
    EXPECT_EQ(withIniValueIn("\xEF\xBB\xBF[font]\nsize=9\n", "font", "font", value, gbk),
              "\xEF\xBB\xBF[font]\nsize=9\nfont=宋体\n");
    EXPECT_EQ(withIniValueIn("[font]\nsize=9\n", "font", "font", value, gbk), "[font]\nsize=9\nfont=" + value + "\n");
    auto utf16 = [](std::u16string text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : text)
            bytes += bigEndian ? std::string{char(unit >> 8), char(unit & 0xFF)} : std::string{char(unit & 0xFF), char(unit >> 8)};
        return bytes;
    };
    for (bool bigEndian : {false, true})
        EXPECT_EQ(withIniValueIn(utf16(u"[font]\r\nsize=9\r\n", bigEndian), "font", "font", value, gbk),
                  utf16(u"[font]\r\nsize=9\r\nfont=宋体\r\n", bigEndian)) << bigEndian;
}

// The saved font reads back as written, whatever form the file had; a file
// this system's reader cannot read is reported, not said to be saved.
TEST_F(UserSettings, SavedFontReadsBack)
{
    write("bom.ini", "\xEF\xBB\xBF[font]\nfont=old\nsize=9\n");
    ASSERT_TRUE(EditorFont::save(path("bom.ini"), "new", 16, CodePage::utf8()).ok());
    EXPECT_EQ(read("bom.ini"), "\xEF\xBB\xBF[font]\nfont=new\nsize=16\n");
    write("blanks.ini", "[ font ]\nfont=old\n");
    ASSERT_TRUE(EditorFont::save(path("blanks.ini"), "new", 16, CodePage::utf8()).ok());
    EXPECT_EQ(EditorFont::read({path("blanks.ini")}, CodePage::utf8()).face, "new");
    write("utf16.ini", std::string("\xFF\xFE[\0f\0o\0n\0t\0]\0\n\0", 16));
    FileWrite utf16 = EditorFont::save(path("utf16.ini"), "new", 16, CodePage::utf8());
#ifdef _WIN32
    EXPECT_TRUE(utf16.ok()) << utf16.detail;        // the system's reader reads UTF-16
#else
    EXPECT_FALSE(utf16.ok());                        // the INI reader here reads bytes
#endif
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
