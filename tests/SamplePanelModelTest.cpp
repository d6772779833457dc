// The 样例 panel without a window: what its buttons do to the cases and to
// the files they are kept in, and what it shows for a case after a run.
#include "CaseFolder.h"
#include "SamplePanelModel.h"
#include "TempFolder.h"

#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace lanque {

// Lets EXPECT_EQ compare whole vectors of cases. It has to stand in lanque and not in the unnamed
// namespace below, because std::vector's comparison finds it only by argument-dependent lookup in
// the namespace of SampleCase.
bool operator==(const SampleCase &a, const SampleCase &b) { return a.input == b.input && a.expected == b.expected; }
// GoogleTest finds this by the same lookup when a comparison fails. PrintToString quotes and
// escapes, so a missing or extra "\n" can be seen in the message.
void PrintTo(const SampleCase &c, std::ostream *out)
{
    *out << "{" << testing::PrintToString(c.input) << ", " << testing::PrintToString(c.expected) << "}";
}

namespace {

// Each test starts with a model that shows a.tests, a folder that does not exist until the first
// case is saved. Tests check both sides: the cases in memory through cases() and the numbered
// files on disk through read().
class SamplePanelModelTest : public test::TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        model_.showFolder(path("a.tests/"));
        // Registered after showFolder, so changes_ counts nothing that first call may report.
        model_.setOnChanged([this] { ++changes_; });
    }
    // Returns a copy, so a list taken here does not follow later edits of the model.
    std::vector<SampleCase> cases() const { return model_.cases().cases; }

    SamplePanelModel model_;
    int changes_ = 0;
};


// Builds the verdict a run would have left. Time and memory are fixed because the row test expects
// them as text: 12 becomes "12 毫秒", and 3482 / 1024 = 3.40 becomes "3.4 MB".
CaseVerdict verdictOf(CaseVerdict::Kind kind, std::string output, std::string explanation = {})
{
    CaseVerdict verdict;
    verdict.kind = kind;
    verdict.timeMs = 12;
    verdict.peakMemoryKb = 3482;
    verdict.output = std::move(output);
    verdict.explanation = std::move(explanation);
    return verdict;
}

TEST_F(SamplePanelModelTest, PastingTwiceGivesTheInputThenTheExpectedOutputOfOneCase)
{
    EXPECT_FALSE(model_.visible());
    ASSERT_TRUE(model_.paste("1 2\r\n3 4"));
    EXPECT_EQ(cases(), (std::vector<SampleCase>{{"1 2\n3 4\n", ""}})) << "CR LF as LF, the input ends its line";
    EXPECT_TRUE(model_.visible());
    EXPECT_EQ(model_.detail().explanation, SamplePanelModel::kSecondPasteHint) << "what the second paste does";
    ASSERT_TRUE(model_.paste("3\r\n7\r\n"));
    EXPECT_EQ(model_.detail().explanation, "");
    EXPECT_EQ(cases(), (std::vector<SampleCase>{{"1 2\n3 4\n", "3\n7\n"}}));
    // The first case now has both halves, so this text becomes the input of a second one. Indexes
    // count from 0 and files from 1: selected() is 1 while the file is 2.in.
    ASSERT_TRUE(model_.paste("5 5"));
    EXPECT_EQ(cases().size(), 2u) << "a case with both halves is complete: the next paste starts another";
    EXPECT_EQ(model_.selected(), 1);
    EXPECT_EQ(read("a.tests/1.in"), "1 2\n3 4\n");
    EXPECT_EQ(read("a.tests/1.out"), "3\n7\n");
    EXPECT_EQ(read("a.tests/2.in"), "5 5\n");
    // One change for each of the three pastes is the least the window needs to redraw; more are
    // allowed.
    EXPECT_GE(changes_, 3);
}

TEST_F(SamplePanelModelTest, EditingAndRemovingRewriteTheFilesAndClearThatVerdict)
{
    model_.addCase({"1\n", "1\n"});
    model_.addCase({"2\n", "2\n"});
    model_.addCase({"3\n", "3\n"});
    // Only cases 0 and 2 get a verdict, so the checks below can tell a verdict that was cleared
    // from one that moved with its case.
    model_.setVerdict(0, verdictOf(CaseVerdict::Accepted, "1\n"));
    model_.setVerdict(2, verdictOf(CaseVerdict::Accepted, "3\n"));
    // Edited text is normalised like pasted text: "30" gains its line end and "30\r\n" loses its
    // CR, so both files hold "30\n".
    ASSERT_TRUE(model_.editCase(2, {"30", "30\r\n"}));
    EXPECT_EQ(read("a.tests/3.in"), "30\n");
    EXPECT_EQ(read("a.tests/3.out"), "30\n");
    EXPECT_FALSE(model_.verdict(2)) << "an edited case has not been run as it is now";
    // Removing the middle case renumbers what follows: the old third case becomes index 1 and file
    // 2.in, and the leftover 3.in must go, or the next reading would bring back a case that was
    // removed.
    ASSERT_TRUE(model_.removeCase(1));
    EXPECT_EQ(cases(), (std::vector<SampleCase>{{"1\n", "1\n"}, {"30\n", "30\n"}}));
    EXPECT_EQ(read("a.tests/2.in"), "30\n");
    EXPECT_FALSE(std::filesystem::exists(path("a.tests/3.in")));
    EXPECT_TRUE(model_.verdict(0)) << "the verdicts move with their cases";
    // The case now at index 1 is the one edited above, so it arrives without a verdict.
    EXPECT_FALSE(model_.verdict(1));
    model_.select(1);
    // The selected row is the last one, so the selection steps back to 0; once the list is empty
    // it is -1.
    ASSERT_TRUE(model_.removeCase(1));
    EXPECT_EQ(model_.selected(), 0);
    ASSERT_TRUE(model_.removeCase(0));
    EXPECT_EQ(model_.selected(), -1);
    EXPECT_FALSE(model_.visible());
    EXPECT_FALSE(std::filesystem::exists(path("a.tests"))) << "no cases, no folder";
}

// 删除 asks first, naming the case; 取消 keeps it and its files.
TEST_F(SamplePanelModelTest, RemoveAsksFirstAndNoKeepsTheCase)
{
    model_.addCase({"1\n", "1\n"});
    model_.addCase({"2\n", "2\n"});
    std::string asked;
    bool answer = false;
    // Only the third callback is given, the one that puts the yes or no question. It reads answer
    // by reference, so setting answer to true later changes what the second Remove is told.
    PanelAsking ask{{}, {}, [&](const std::string &question) {
                        asked = question;
                        return answer;
                    }};
    model_.select(1);
    // The result is true even though the user says no: it does not tell whether a case was
    // removed, so the list itself is checked.
    ASSERT_TRUE(model_.choose(PanelAction::Remove, ask));
    EXPECT_NE(asked.find("样例 2"), std::string::npos) << asked;
    EXPECT_EQ(cases().size(), 2u);
    EXPECT_EQ(read("a.tests/2.in"), "2\n");
    answer = true;
    ASSERT_TRUE(model_.choose(PanelAction::Remove, ask));
    EXPECT_EQ(cases(), (std::vector<SampleCase>{{"1\n", "1\n"}}));
}

TEST_F(SamplePanelModelTest, RowsShowTheVerdictTimeAndMemoryOnceRun)
{
    model_.addCase({"1\n", "1\n"});
    model_.addCase({"2\n", "2\n"});
    model_.setVerdict(1, verdictOf(CaseVerdict::WrongAnswer, "3\n"));
    std::vector<SampleRow> rows = model_.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "样例 1");
    EXPECT_EQ(rows[0].verdict, "");
    EXPECT_EQ(rows[0].time, "");
    EXPECT_EQ(rows[1].name, "样例 2");
    EXPECT_EQ(rows[1].verdict, "答案错误");
    EXPECT_EQ(rows[1].time, "12 毫秒");
    EXPECT_EQ(rows[1].memory, "3.4 MB");
    EXPECT_FALSE(rows[1].passed);
    model_.clearVerdicts();
    EXPECT_EQ(model_.rows()[1].verdict, "");
}

TEST_F(SamplePanelModelTest, DetailShowsTheExplanationAndMarksTheFirstDifferingLine)
{
    EXPECT_EQ(model_.detail().explanation, SamplePanelModel::kNoCasesHint);
    model_.addCase({"1\n", "a\nb\nc\nd\n"});
    EXPECT_TRUE(model_.detail().explanation.empty()) << "not run yet";
    EXPECT_TRUE(model_.detail().lines.empty());
    model_.setVerdict(0, verdictOf(CaseVerdict::WrongAnswer, "a\nb\nC\nx\n", "第 3 行"));
    CaseDetail detail = model_.detail();
    EXPECT_EQ(detail.explanation, "第 3 行");
    ASSERT_EQ(detail.lines.size(), 4u);
    EXPECT_EQ(detail.firstDifference, 2);
    EXPECT_EQ(detail.lines[2].expected, "c");
    EXPECT_EQ(detail.lines[2].actual, "C");
    model_.setVerdict(0, verdictOf(CaseVerdict::Accepted, "a\nb\nc\nd\n"));
    EXPECT_EQ(model_.detail().firstDifference, -1);
    // The literal is split before "3" because a hex escape takes every hex digit that follows:
    // "\xA03" would be read as one escape. The bytes C2 A0 are a no-break space in UTF-8.
    EXPECT_EQ(shownLine("1\t2\xC2\xA0" "3"), "1（制表符 Tab）2（不换行空格）3");
}

TEST_F(SamplePanelModelTest, CasesFollowTheTextToAnotherFolder)
{
    model_.addCase({"1\n", "2\n"});
    // The second argument chooses between copying (false) and moving (true). After this call the
    // model writes to b.tests, so the move below empties b.tests and leaves a.tests alone.
    ASSERT_TRUE(model_.keepIn(path("b.tests/"), false));
    EXPECT_EQ(read("b.tests/1.out"), "2\n");
    EXPECT_EQ(read("a.tests/1.out"), "2\n") << "另存为 leaves the old file its cases";
    ASSERT_TRUE(model_.keepIn(path("c.tests/"), true));
    EXPECT_EQ(read("c.tests/1.in"), "1\n");
    EXPECT_FALSE(std::filesystem::exists(path("b.tests"))) << "a new text's first save moves them";
    // The cases come back from the files, which shows that the copy left behind is complete.
    model_.showFolder(path("a.tests/"));
    EXPECT_EQ(cases(), (std::vector<SampleCase>{{"1\n", "2\n"}}));
    model_.showFolder(path("none.tests/"));
    EXPECT_TRUE(cases().empty());
    EXPECT_FALSE(model_.visible());
}

TEST_F(SamplePanelModelTest, AFolderThatCannotBeWrittenKeepsTheCasesAndSaysWhy)
{
    // A plain file holds the name, so no folder can be made there and saving must fail. The case
    // still stays in the list.
    write("blocked", "a file where the folder would be");
    model_.showFolder(path("blocked/"));
    EXPECT_FALSE(model_.addCase({"1\n", "1\n"}));
    EXPECT_NE(model_.saveError().find("样例未能保存到"), std::string::npos) << model_.saveError();
    EXPECT_EQ(cases().size(), 1u);
    model_.showFolder({});
    EXPECT_TRUE(model_.addCase({"1\n", "1\n"})) << "a text with no folder keeps its cases in memory";
    EXPECT_TRUE(model_.saveError().empty());
}

// A problem's cases are written on a thread of their own: the window's
// thread is back before the writing ends, and a change made meanwhile
// waits for it, so the files end as the panel shows.
TEST_F(SamplePanelModelTest, AProblemsCasesAreWrittenOffTheWindowsThread)
{
    std::promise<void> release;
    // Shared, because the saver runs more than once, for the background write and again for
    // addCase. Once the promise is set, every later wait returns at once.
    std::shared_future<void> released = release.get_future().share();
    std::thread::id writer;
    model_.setSaver([&, released](const std::string &folder, const SampleSet &set, std::string &error) {
        // A default id stands for no thread, so only the first call, the background one, is
        // recorded.
        if (writer == std::thread::id())
            writer = std::this_thread::get_id();
        // The limit keeps a failing test from hanging for good.
        released.wait_for(std::chrono::seconds(10));
        return saveCases(folder, set, error);
    });
    model_.replaceCases({{{"1\n", "2\n"}, {"3\n", "4\n"}}, 1000, std::nullopt});
    EXPECT_EQ(cases().size(), 2u) << "shown at once";
    EXPECT_TRUE(model_.savedInBackground()) << "still writing";
    // Must come before addCase, which waits for the write in progress and would otherwise sit out
    // the saver's ten seconds.
    release.set_value();
    EXPECT_TRUE(model_.addCase({"5\n", "6\n"}));
    // Reading writer is in order here because addCase has already waited for the thread that set
    // it.
    EXPECT_NE(writer, std::this_thread::get_id());
    EXPECT_EQ(read("a.tests/2.out"), "4\n");
    EXPECT_EQ(read("a.tests/3.in"), "5\n");
}

TEST_F(SamplePanelModelTest, AFailedBackgroundWriteIsToldOnce)
{
    model_.setSaver([](const std::string &, const SampleSet &, std::string &error) {
        error = "disk full";
        return false;
    });
    model_.replaceCases({{{"1\n", "2\n"}}, std::nullopt, std::nullopt});
    // True means there is no failure to tell, also while the write goes on. The loop ends at the
    // first false, or after 2000 waits of 5 ms, about ten seconds.
    bool told = true;
    for (int i = 0; i < 2000 && told; ++i) {
        told = model_.savedInBackground();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(told);
    EXPECT_NE(model_.saveError().find("disk full"), std::string::npos);
    EXPECT_TRUE(model_.savedInBackground()) << "told once";
}

// Cases the folder could not give (a link leading out of it) are explained
// in the panel, not only on standard error.
TEST_F(SamplePanelModelTest, WhyTheCasesWereNotAllReadIsShown)
{
    namespace fs = std::filesystem;
    fs::create_directory(path("l.tests"));
    write("outside", "x");
    std::error_code code;
    // The error_code form does not throw, so a system that refuses to make links skips the test
    // instead of failing it.
    fs::create_symlink(path("outside"), path("l.tests/1.in"), code);
    if (code)
        GTEST_SKIP() << code.message();
    model_.showFolder(path("l.tests/"));
    EXPECT_EQ(model_.detail().explanation, "样例没有全部读取：1.in 是指向样例文件夹以外的链接，没有读取");
    model_.showFolder(path("a.tests/"));
    EXPECT_EQ(model_.detail().explanation, SamplePanelModel::kNoCasesHint);
}

TEST_F(SamplePanelModelTest, AnOfferShowsThePanel)
{
    EXPECT_FALSE(model_.visible());
    model_.showOffer("收到浏览器发来的题目");
    EXPECT_TRUE(model_.visible());
    EXPECT_EQ(model_.offer(), "收到浏览器发来的题目");
    // An empty text takes the offer back, and with no cases either there is nothing left to show.
    model_.showOffer({});
    EXPECT_FALSE(model_.visible());
}

} // namespace
} // namespace lanque
