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
    // Counts every question, so a test can show that none was put as well as that one was.
    Answer askToSaveChanges(const std::string &) override
    {
        ++asked;
        return answer;
    }
    std::string askOpenPath(const std::string &) override { return {}; }
    // Keeps the name the flow proposed, then answers with the path the test has set.
    std::string askSavePath(const std::string &start) override
    {
        savedFrom = start;
        return savePath;
    }
    bool askToSaveAsUtf8(const std::string &) override { return true; }
    // No test here expects an error box, so any message fails the test that caused it.
    void showError(const std::string &message) override { ADD_FAILURE() << message; }
    std::string documentsFolder() override { return {}; }

    // Cancel until a test says otherwise: a question nobody expected then leaves the text as it
    // is.
    Answer answer = Answer::Cancel;
    std::string savePath;
    std::string savedFrom;
    int asked = 0;
};

// Stands in for the window around a SampleSession. The members are declared in the order they
// depend on each other, so session_ is destroyed before the flow it was built on, and flow_ before
// the questions it asks.
class SampleSessionTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
        folder_ = dir_.path().toStdString() + "/";
        flow_ = std::make_unique<FileFlow>(edit_->link(), *colorizer_, questions_);
        // The session gets a function and not the text, so it reads what the edit box holds at
        // that moment.
        session_ = std::make_unique<SampleSession>(*flow_, [this] { return colorizer_->GetAllText(); },
                                                   CodePage::utf8());
        // Wired as every window wires them: the save point and the title.
        flow_->setOnTitleChanged([this](const std::string &) { session_->followText(); });
        QObject::connect(edit_, &QsciScintillaBase::SCN_SAVEPOINTREACHED, [this] { flow_->savePointChanged(); });
        QObject::connect(edit_, &QsciScintillaBase::SCN_SAVEPOINTLEFT, [this] { flow_->savePointChanged(); });
        // Gives a text without a file a place for its cases: recovery-2.cpp leads to the folder
        // data/recovery-2.tests.
        session_->keepUntitledBeside(folder_ + "data/recovery-2.cpp");
    }
    // Binary mode keeps line ends as they were written. A file that does not exist reads as empty
    // text, so exists() is needed where the difference matters.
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
    // The text has no file yet, so save() asks for a path and takes this one. A first save moves
    // the cases; the saveAs() below copies them.
    questions_.savePath = folder_ + "p.cpp";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(read("p.tests/1.out"), "2\n");
    EXPECT_FALSE(exists("data/recovery-2.tests")) << "moved, so the next new text starts without them";
    questions_.savePath = folder_ + "q.cpp";
    ASSERT_TRUE(flow_->saveAs());
    EXPECT_EQ(read("q.tests/1.in"), "1\n");
    EXPECT_EQ(read("p.tests/1.in"), "1\n") << "另存为 leaves the old file its own cases";
    // From here q has two cases and p has one, so the count after opening p.cpp tells whose cases
    // are shown.
    ASSERT_TRUE(session_->model().addCase({"3\n", "4\n"}));
    EXPECT_TRUE(exists("q.tests/2.in"));
    EXPECT_FALSE(exists("p.tests/2.in")) << "changes go to the text's new file";
    ASSERT_TRUE(flow_->open(folder_ + "p.cpp"));
    EXPECT_EQ(session_->model().cases().cases.size(), 1u) << "opening a file shows its own cases";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(session_->model().cases().cases.size(), 1u) << "saving in place changes nothing";
}

// Polls the session until `done` holds (or ten seconds pass).
template <typename Done>
bool pollUntil(SampleSession &session, Done done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        // Requests reach the model only through poll() on this thread; the wait after it lets Qt
        // deliver its events.
        session.poll();
        QTest::qWait(10);
    }
    // Asked once more, so a condition met by the last poll still counts although the time is up.
    return done();
}

// The raw strings leave \n as two characters, which the JSON reader turns into a line end. Both
// cases have to match kPostedCases, with which the opened cases are compared.
std::string problemNamed(const std::string &name)
{
    return R"({"name":")" + name + R"(","timeLimit":2000,"tests":[{"input":"3 4\n","output":"7\n"},)"
           R"({"input":"10 20\n","output":"30\n"}]})";
}

// A problem received never replaces the text by itself, nor asks: it waits
// as an offer, a newer one in its place; only 打开题目 asks about the
// unsaved text (取消 keeps text and offer) and opens it.
TEST_F(SampleSessionTest, AProblemWaitsAsAnOfferAndOpensOnlyWhenTheUserSays)
{
    typeText("int x;");
    session_->model().addCase({"1\n", "2\n"});
    // Port 0 lets the system pick a free one, so tests running side by side do not collide;
    // listeningPort() tells which it was.
    session_->listenOn(0);
    ASSERT_NE(session_->listeningPort(), 0);
    // Set before the pushes: if a push did ask, the answer would drop the text and the checks
    // below would show it.
    questions_.answer = FileQuestions::Answer::Discard;
    for (const char *name : {"A. 加法", "B. 减法", "C. 乘法"})
        ASSERT_EQ(sendToPort(session_->listeningPort(), httpPost(problemNamed(name))), "HTTP/1.1 200 OK");
    // Three problems are sent and the last is waited for. An offer replaces the one before it, so
    // A and B leave no trace.
    ASSERT_TRUE(pollUntil(*session_, [this] { return session_->model().offer().find("C. 乘法") != std::string::npos; }));
    EXPECT_EQ(session_->model().offer(), "收到浏览器发来的题目“C. 乘法”（2 个样例）：“打开题目”在新文本中打开它");
    EXPECT_EQ(questions_.asked, 0) << "no question for a push";
    EXPECT_EQ(documentUtf8(), "int x;");
    EXPECT_EQ(session_->model().cases().cases.size(), 1u);

    // Left empty, because opening an offer puts its question through the flow's FileQuestions,
    // where asked counts it.
    PanelAsking ask;
    questions_.answer = FileQuestions::Answer::Cancel;
    session_->choose(PanelAction::OpenOffer, ask);
    EXPECT_EQ(questions_.asked, 1);
    EXPECT_EQ(documentUtf8(), "int x;");
    EXPECT_FALSE(session_->model().offer().empty()) << "取消 keeps the offer";
    questions_.answer = FileQuestions::Answer::Discard;
    session_->choose(PanelAction::OpenOffer, ask);
    EXPECT_EQ(documentUtf8(), "");
    EXPECT_TRUE(session_->model().offer().empty());
    ASSERT_EQ(session_->model().cases().cases.size(), kPostedCases.size());
    // The opened problem's cases are written in the background, so the file's arrival shows only
    // that writing has got this far, not that it has ended.
    ASSERT_TRUE(pollUntil(*session_, [this] { return exists("data/recovery-2.tests/limits.ini"); }));
    session_->model().showFolder(session_->model().folder());   // waits for the background write
    EXPECT_EQ(read("data/recovery-2.tests/2.out"), kPostedCases[1].second);
    // Position 9 means that exactly nine characters come before the entry, so this also fixes
    // where it stands in the file.
    EXPECT_EQ(read("data/recovery-2.tests/limits.ini").find("time=2000"), 9u);
    typeText("int y;");
    questions_.savePath = folder_ + "a.cpp";
    ASSERT_TRUE(flow_->save());
    EXPECT_EQ(questions_.savedFrom, "C. 乘法.cpp") << "the opened problem's name is offered";
    EXPECT_EQ(read("a.tests/2.out"), kPostedCases[1].second) << "the problem's cases go with its first save";
    EXPECT_EQ(read("a.tests/limits.ini").find("time=2000"), 9u);
    EXPECT_FALSE(exists("data/recovery-2.tests"));
    EXPECT_EQ(session_->model().cases().cases.size(), kPostedCases.size()) << "and the panel keeps showing them";
}

TEST_F(SampleSessionTest, AnOfferCanBeDroppedAndARefusedPushIsANotice)
{
    typeText("int x;");
    session_->listenOn(0);
    ASSERT_EQ(sendToPort(session_->listeningPort(), httpPost(kPostedProblem)), "HTTP/1.1 200 OK");
    ASSERT_TRUE(pollUntil(*session_, [this] { return !session_->model().offer().empty(); }));
    // Dropping needs no answer from the user, so an empty PanelAsking will do.
    session_->choose(PanelAction::DropOffer, {});
    EXPECT_TRUE(session_->model().offer().empty());
    EXPECT_EQ(documentUtf8(), "int x;");
    std::string many = R"({"tests":[)";
    // The <= is deliberate: with a limit of 100, i runs from 0 to 100 and makes 101 cases, one too
    // many.
    for (size_t i = 0; i <= kMostPushedCases; ++i)
        many += std::string(i ? "," : "") + R"({"input":"","output":""})";
    ASSERT_EQ(sendToPort(session_->listeningPort(), httpPost(many + "]}")), "HTTP/1.1 413 Payload Too Large");
    // The sender has its 413 already; the user learns of the refusal through poll(), as a notice
    // and not as an offer.
    ASSERT_TRUE(pollUntil(*session_, [this] { return !session_->notice().empty(); }));
    EXPECT_EQ(session_->notice(), "浏览器发来的题目有 101 个样例，超过了 100 个，没有接收");
    EXPECT_TRUE(session_->model().offer().empty());
    EXPECT_EQ(questions_.asked, 0);
}

} // namespace
