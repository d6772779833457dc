/*
 * Checks that a file's path and TextFormat survive being written as a label and read back, that
 * malformed labels are refused, and that RecoveryStore hands a label back only with the text it
 * was saved for. The first two tests call RecoveryLabel directly, while the rest go through files
 * in a temporary folder. In those, a store's scope ends before the folder is opened again, because
 * a live store holds its recovery file.
 */
#include "RecoveryLabel.h"
#include "RecoveryStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

TEST(RecoveryLabel, PathAndFormatComeBack)
{
    TextFormat format;
    format.encoding = "GB18030";
    format.lineEnd = LineEnd::Lf;
    // A label has one field per line, so line breaks in a path must be escaped. The percent sign
    // needs it too: left alone, a%0Ab would read back with a line break in it.
    for (std::string path : {"/home/u/作业 1.cpp", "/odd/a%0Ab\nc\r%.cpp", "C:\\作业\\a.cpp"}) {
        std::optional<RecoveryLabel> label = RecoveryLabel::read(RecoveryLabel::write(path, format));
        ASSERT_TRUE(label) << path;
        EXPECT_EQ(label->path, path);
        EXPECT_EQ(label->format, format);
    }
    format = TextFormat();
    format.bom = true;
    EXPECT_EQ(RecoveryLabel::read(RecoveryLabel::write("a.cpp", format))->format, format);
}

TEST(RecoveryLabel, NoFileOrBrokenLabelReadsAsNone)
{
    EXPECT_EQ(RecoveryLabel::write("", TextFormat()), "");
    for (const char *label : {"", "garbage", "path=\nencoding=UTF-8\nlineend=lf\n",
                              "path=a.cpp\nencoding=UTF-8\nlineend=sideways\n",
                              "path=a.cpp\nencoding=NO-SUCH-CODE\nlineend=lf\n", "path=a.cpp\nlineend=lf\n",
                              "path=/home/me/a.cpp%00.txt\nencoding=UTF-8\nlineend=lf\n"})
        EXPECT_FALSE(RecoveryLabel::read(label)) << label;
    // Neither %zz nor %4 is a complete hexadecimal escape, so both stay in the path as they are.
    EXPECT_EQ(RecoveryLabel::read("path=%zz%4\nencoding=UTF-8\nlineend=cr\n")->path, "%zz%4");
}

using RecoveryStoreLabel = test::TempFolder;

TEST_F(RecoveryStoreLabel, LabelComesBackWithItsText)
{
    std::string error;
    {
        RecoveryStore store = RecoveryStore::open(folder_);
        ASSERT_TRUE(store.save("int a;", "path=x.cpp\n", error)) << error;
    }
    {
        RecoveryStore store = RecoveryStore::open(folder_);
        EXPECT_EQ(store.keptText(), "int a;");
        EXPECT_EQ(store.keptLabel(), "path=x.cpp\n");
        // Saving without a label must also remove the earlier one, or int b; would come back as
        // the text of x.cpp. The list of names below confirms that no recovery.cpp.file is left.
        ASSERT_TRUE(store.save("int b;", error)) << error;   // a text of no file now
    }
    RecoveryStore store = RecoveryStore::open(folder_);
    EXPECT_EQ(store.keptText(), "int b;");
    EXPECT_EQ(store.keptLabel(), "");
    EXPECT_EQ(names(), (std::vector<std::string>{".recovery.cpp.lock", "recovery.cpp"}));
}

// The label is written first: a crash before the text follows leaves a
// label that does not match, and the text comes back without it.
TEST_F(RecoveryStoreLabel, LabelOfAnotherTextIsDropped)
{
    std::string error;
    {
        RecoveryStore store = RecoveryStore::open(folder_);
        ASSERT_TRUE(store.save("old text", "path=old.cpp\n", error)) << error;
        // Keeps the label file made for "old text" so that it can be put back beside a text it was
        // not written for.
        std::string label = read("recovery.cpp.file");
        ASSERT_TRUE(store.save("new text", "path=new.cpp\n", error)) << error;
        write("recovery.cpp", "old text, changed");
        write("recovery.cpp.file", label);
    }
    RecoveryStore store = RecoveryStore::open(folder_);
    EXPECT_EQ(store.keptText(), "old text, changed");
    EXPECT_EQ(store.keptLabel(), "");
}

TEST_F(RecoveryStoreLabel, RecoveryWithoutLabelReadsAsBefore)
{
    write("recovery.cpp", "int a;\r\n");
    RecoveryStore store = RecoveryStore::open(folder_);
    EXPECT_EQ(store.keptText(), "int a;\r\n");
    EXPECT_EQ(store.keptLabel(), "");
}

} // namespace
