/*
 * Checks that line numbers kept under a key and a text come back from a book file only while both
 * still match. The fixture builds a fresh MarkBook on the same path for each keep and each lookup,
 * so what one call stores reaches the next only through the file.
 */
#include "MarkBook.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace lanque;
using Lines = std::vector<int>;

namespace {

class MarkBookTest : public test::TempFolder {
protected:
    MarkBook book() const { return MarkBook(path("breakpoints.txt")); }
    bool keep(const std::string &key, const std::string &text, const Lines &lines)
    {
        std::string error;
        MarkBook b = book();
        bool kept = b.keep(key, text, lines, error);
        EXPECT_TRUE(kept) << error;
        return kept;
    }
};

TEST_F(MarkBookTest, LinesComeBackForTheSameKeyAndTextOnly)
{
    keep("/home/s/a.cpp", "int main() {\n}\n", {1, 2});
    keep("/home/s/b 文件.cpp", "x\ny\n", {2});
    EXPECT_EQ(book().linesFor("/home/s/a.cpp", "int main() {\n}\n"), (Lines{1, 2}));
    EXPECT_EQ(book().linesFor("/home/s/b 文件.cpp", "x\ny\n"), (Lines{2}));
    // The key is the same, but one added space makes it another text, so its lines are not handed
    // out.
    EXPECT_EQ(book().linesFor("/home/s/a.cpp", "int main() {\n }\n"), Lines{}) << "changed elsewhere";
    EXPECT_EQ(book().linesFor("/home/s/c.cpp", "x\ny\n"), Lines{}) << "another file";
}

TEST_F(MarkBookTest, KeepingAgainReplacesAndNoLinesForget)
{
    keep("a.cpp", "1\n2\n3\n", {1});
    keep("a.cpp", "1\n2\n3\n", {3});
    EXPECT_EQ(book().linesFor("a.cpp", "1\n2\n3\n"), (Lines{3}));
    keep("a.cpp", "1\n2\n3\n", {});
    EXPECT_EQ(book().linesFor("a.cpp", "1\n2\n3\n"), Lines{});
    // Forgetting the last entry leaves an empty file behind, whereas a book that never held
    // anything is not created at all.
    EXPECT_EQ(read("breakpoints.txt"), "");
}

TEST_F(MarkBookTest, NothingToKeepWritesNoBook)
{
    keep("a.cpp", "x", {});
    EXPECT_FALSE(std::filesystem::exists(path("breakpoints.txt")));
    // A book built without a path accepts a keep without an error but holds nothing.
    MarkBook none;
    std::string error;
    EXPECT_TRUE(none.keep("a.cpp", "x", {1}, error));
    EXPECT_EQ(none.linesFor("a.cpp", "x"), Lines{});
}

TEST_F(MarkBookTest, OnlyTheNewestEntriesAreKept)
{
    // The loop runs once more than the limit, so exactly one entry, f0, has to go.
    for (size_t i = 0; i <= MarkBook::kMaxEntries; ++i)
        keep("f" + std::to_string(i) + ".cpp", "x", {1});
    EXPECT_EQ(book().linesFor("f0.cpp", "x"), Lines{}) << "the oldest goes";
    EXPECT_EQ(book().linesFor("f1.cpp", "x"), (Lines{1}));
    // f1 is the oldest entry here. Keeping it again moves it to the newest place, so adding g
    // pushes out f2 instead.
    keep("f1.cpp", "x", {1});   // used again: newest
    keep("g.cpp", "x", {1});
    EXPECT_EQ(book().linesFor("f1.cpp", "x"), (Lines{1}));
    EXPECT_EQ(book().linesFor("f2.cpp", "x"), Lines{});
}

// A key on more than one line would break the book's rows.
TEST_F(MarkBookTest, KeysThatCannotBeOneRowAreNotKept)
{
    keep("a\nb.cpp", "x", {1});
    keep("", "x", {1});
    EXPECT_FALSE(std::filesystem::exists(path("breakpoints.txt")));
}

TEST_F(MarkBookTest, DamagedRowsAreSkippedAndTheRestRead)
{
    // Takes the first two space-separated fields of a real row for the text "x". The handwritten
    // rows below reuse them, so a row can fail only for its line numbers and not for belonging to
    // another text.
    std::string stamp = [&] {
        keep("good.cpp", "x", {4});
        std::string row = read("breakpoints.txt");
        return row.substr(0, row.find(' ', row.find(' ') + 1));
    }();
    // The explicit length 4 keeps the zero byte in the damaged row; without it the string would
    // end there.
    write("breakpoints.txt", "junk\n" + stamp + " 1,x,3 bad.cpp\n" + stamp + " 0 zero.cpp\n" + std::string("\xff\xfe\0\n", 4) + stamp +
                                 " 2,5 good.cpp\n" + stamp + " 99999999999 big.cpp\n");
    EXPECT_EQ(book().linesFor("good.cpp", "x"), (Lines{2, 5}));
    for (const char *key : {"bad.cpp", "zero.cpp", "big.cpp"})
        EXPECT_EQ(book().linesFor(key, "x"), Lines{}) << key;
    keep("new.cpp", "x", {1});
    EXPECT_EQ(book().linesFor("good.cpp", "x"), (Lines{2, 5})) << "good rows survive a rewrite";
}

TEST_F(MarkBookTest, ABookThatCannotBeWrittenSaysWhy)
{
    MarkBook b(path("no such folder/breakpoints.txt"));
    std::string error;
    EXPECT_FALSE(b.keep("a.cpp", "x", {1}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
