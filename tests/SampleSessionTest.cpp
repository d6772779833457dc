// Where a text's cases are kept as the text is saved, saved elsewhere and
// opened, and a problem from the browser over an unsaved text: the shared
// SampleSession on a real edit box, its file flow answering from a script.
#include "EditorFixture.h"
#include "FileFlow.h"
#include "ProblemClient.h"
#include "SampleSession.h"
#include "SampleWindowCases.h"

#include <QDeadlineTimer>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace lanque;
using namespace lanque::test;
namespace fs = std::filesystem;

namespace {

// The answers a user would give, and the questions asked.
class ScriptedQuestions : public FileQuestions {
public:
    Answer askToSaveChanges(const std::string &) override
    {
        ++asked;
        return answer;
    }
    std::string askOpenPath(const std::string &) override { return {}; }
    std::string askSavePath(const std::string &start) override
    {
        savedFrom = start;
        return savePath;
    }
    bool askToSaveAsUtf8(const std::string &) override { return true; }
    void showError(const std::string &message) override { ADD_FAILURE() << message; }
    std::string documentsFolder() override { return {}; }

    Answer answer = Answer::Cancel;
    std::string savePath;
    std::string savedFrom;
    int asked = 0;
};

class SampleSessionTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
        folder_ = dir_.path().toStdString() + "/";
        flow_ = std::make_unique<FileFlow>(edit_->link(), *colorizer_, questions_);
        session_ = std::make_unique<SampleSession>(*flow_, [this] { return colorizer_->GetAllText(); },
                                                   CodePage::utf8());
        // Wired as every window wires them: the save point and the title.
        flow_->setOnTitleChanged([this](const std::string &) { session_->followText(); });
        QObject::connect(edit_, &QsciScintillaBase::SCN_SAVEPOINTREACHED, [this] { flow_->savePointChanged(); });
        QObject::connect(edit_, &QsciScintillaBase::SCN_SAVEPOINTLEFT, [this] { flow_->savePointChanged(); });
        session_->keepUntitledBeside(folder_ + "data/recovery-2.cpp");
    }
    std::string read(const std::string &name)
    {
        std::ifstream in(folder_ + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string &name) { return fs::exists(folder_ + name); }

    ScriptedQuestions questions_;
    std::string folder_;
    std::unique_ptr<FileFlow> flow_;
    std::unique_ptr<SampleSession> session_;
};

TEST_F(SampleSessionTest, ANewTextKeepsItsCasesBesideItsRecoveryFileAndTheyGoAlongWhenSaved)
{
    typeText("int x;");
    ASSERT_TRUE(session_->model().addCase({"1\n", "2\n"}));
    EXPECT_EQ(read("data/recovery-2.tests/1.in"), "1\n") << "kept with the recovery text, so a crash keeps them";
    questions_.savePath = folder_ + "p.cpp";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(read("p.tests/1.out"), "2\n");
    EXPECT_FALSE(exists("data/recovery-2.tests")) << "moved, so the next new text starts without them";
    questions_.savePath = folder_ + "q.cpp";
    ASSERT_TRUE(flow_->saveAs());
    EXPECT_EQ(read("q.tests/1.in"), "1\n");
    EXPECT_EQ(read("p.tests/1.in"), "1\n") << "另存为 leaves the old file its own cases";
    ASSERT_TRUE(session_->model().addCase({"3\n", "4\n"}));
    EXPECT_TRUE(exists("q.tests/2.in"));
    EXPECT_FALSE(exists("p.tests/2.in")) << "changes go to the text's new file";
    ASSERT_TRUE(flow_->open(folder_ + "p.cpp"));
    EXPECT_EQ(session_->model().cases().cases.size(), 1u) << "opening a file shows its own cases";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(session_->model().cases().cases.size(), 1u) << "saving in place changes nothing";
}

TEST_F(SampleSessionTest, AProblemOverAnUnsavedTextAsksFirstAndCancelKeepsEverything)
{
    typeText("int x;");
    session_->model().addCase({"1\n", "2\n"});
    session_->listenOn(0);
    ASSERT_NE(session_->listeningPort(), 0);
    for (auto answer : {FileQuestions::Answer::Cancel, FileQuestions::Answer::Discard}) {
        questions_.answer = answer;
        int asked = questions_.asked;
        ASSERT_EQ(sendToPort(session_->listeningPort(), httpPost(kPostedProblem)), "HTTP/1.1 200 OK");
        QDeadlineTimer deadline(10000);
        while (questions_.asked == asked && !deadline.hasExpired()) {
            session_->poll();
            QTest::qWait(10);
        }
        ASSERT_EQ(questions_.asked, asked + 1);
        if (answer == FileQuestions::Answer::Cancel) {
            session_->poll();
            EXPECT_EQ(documentUtf8(), "int x;");
            EXPECT_EQ(session_->model().cases().cases.size(), 1u);
        }
    }
    EXPECT_EQ(documentUtf8(), "");
    ASSERT_EQ(session_->model().cases().cases.size(), kPostedCases.size());
    EXPECT_EQ(read("data/recovery-2.tests/2.out"), kPostedCases[1].second);
    EXPECT_EQ(read("data/recovery-2.tests/limits.ini").find("time=2000"), 9u);
    typeText("int y;");
    questions_.savePath = folder_ + "a.cpp";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(questions_.savedFrom, "A. 加法.cpp") << "the problem's name is offered";
    EXPECT_EQ(read("a.tests/2.out"), kPostedCases[1].second) << "the problem's cases go with its first save";
    EXPECT_EQ(read("a.tests/limits.ini").find("time=2000"), 9u);
    EXPECT_FALSE(exists("data/recovery-2.tests"));
    EXPECT_EQ(session_->model().cases().cases.size(), kPostedCases.size()) << "and the panel keeps showing them";
}

} // namespace
