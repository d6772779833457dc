// 样例 in the Qt window: the shared cases (SampleWindowCases.h) pasted into
// the panel, 运行样例 by its key, the verdicts and differences read from the
// panel, and a problem POSTed to the window's listener.
#include "CaseFolder.h"
#include "EditorFixture.h"
#include "FileCommands.h"
#include "ProblemListener.h"
#include "ProblemList.h"
#include "ProblemClient.h"
#include "SampleCommands.h"
#include "SamplePanel.h"
#include "SampleWindowCases.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

using namespace lanque;
using namespace lanque::test;

namespace {

// Drives the real window as a user does, by keys, button labels and the clipboard, and reads the
// answers from the panel's widgets. The session is used directly only for what the panel does not
// show, such as whether a run is going on.
class SampleWindowTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Has to be set before the window opens, so that what it keeps in the user's data folder
        // lands in the temporary one.
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
        openWindow();
        window_->show();
        // Asking the window for its panel builds it, though it stays hidden. The last test looks
        // with findChild instead, because it checks that nothing has been built.
        panel_ = window_->samplePanel();
        session_ = &window_->samples()->session();
    }
    void press(Qt::Key key)
    {
        // Qt matches a shortcut only in the active window, so without this the key could go
        // unnoticed.
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(edit_, key);
        settle();
    }
    // Finds the button by its label and runs its handler before returning. If the handler opens a
    // modal dialog, this call does not return until the dialog closes, so a timer has to be set up
    // beforehand to answer it.
    void click(std::string_view button)
    {
        for (QPushButton *push : panel_->findChildren<QPushButton *>()) {
            if (push->text() == QString::fromUtf8(button.data(), static_cast<qsizetype>(button.size())))
                return push->click();
        }
        ADD_FAILURE() << "no button " << button;
    }
    void paste(const std::string &text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        click("从剪贴板粘贴");
    }
    // Lets the window's timer move things on until `done`, for at most half a minute.
    void waitFor(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(20);
        // Fails the test when the time ran out, so callers need no check of their own.
        EXPECT_TRUE(done());
    }
    // The columns are 0 for the name, 1 for the verdict, 2 for the time and 3 for the memory.
    QString cell(int row, int column) { return panel_->caseList()->topLevelItem(row)->text(column); }

    SamplePanel *panel_ = nullptr;
    SampleSession *session_ = nullptr;
};

TEST_F(SampleWindowTest, PastedCasesRunWithTheKeyAndThePanelShowsVerdictsAndDifferences)
{
    EXPECT_FALSE(panel_->isVisible()) << "no cases, no panel";
    press(Qt::Key_F6);
    ASSERT_TRUE(panel_->isVisible()) << "运行样例 with no cases shows the panel to add them";
    EXPECT_EQ(panel_->explanation()->text().toStdString(), SamplePanelModel::kNoCasesHint);
    // Two pastes make one case, the first its input and the second its expected output.
    for (const SampleWindowCase &c : kSampleWindowCases) {
        paste(c.input);
        paste(c.expected);
    }
    ASSERT_EQ(panel_->caseList()->topLevelItemCount(), static_cast<int>(kSampleWindowCases.size()));
    edit_->pasteText(QByteArray::fromStdString(kSampleProgram));
    press(Qt::Key_F6);
    EXPECT_TRUE(session_->run().busy()) << "the run goes on in the background";
    // The run judges the cases by position, so a removal now would put verdicts on the wrong rows.
    // No question may open either, since nothing here would answer it.
    click("删除");
    EXPECT_EQ(session_->model().cases().cases.size(), kSampleWindowCases.size()) << "cases stay put while they run";
    waitFor([this] { return !session_->run().busy(); });
    for (int i = 0; i < static_cast<int>(kSampleWindowCases.size()); ++i) {
        const SampleWindowCase &c = kSampleWindowCases[static_cast<size_t>(i)];
        SCOPED_TRACE(c.input);
        EXPECT_EQ(cell(i, 1).toStdString(), c.verdict);
        EXPECT_TRUE(cell(i, 2).endsWith(QStringLiteral(" 毫秒"))) << cell(i, 2).toStdString();
        EXPECT_TRUE(cell(i, 3).endsWith(QStringLiteral(" MB"))) << cell(i, 3).toStdString();
        for (int column : {2, 3})
            EXPECT_GT(panel_->caseList()->columnWidth(column),
                      panel_->caseList()->fontMetrics().horizontalAdvance(cell(i, column)))
                << "shown whole: " << cell(i, column).toStdString();
        // Choosing the row is what fills the explanation and the comparison table for that case.
        panel_->caseList()->setCurrentItem(panel_->caseList()->topLevelItem(i));
        std::string explanation = panel_->explanation()->text().toStdString();
        if (c.explanationHas.empty())
            EXPECT_EQ(explanation, "");
        else
            EXPECT_NE(explanation.find(c.explanationHas), std::string::npos) << explanation;
        QTableWidget *table = panel_->comparison();
        // A case with no lines to compare must leave the table empty, not with the rows of the
        // case before it.
        ASSERT_EQ(table->rowCount(), static_cast<int>(c.actualLines.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            EXPECT_EQ(table->item(row, 2)->text().toStdString(), c.actualLines[static_cast<size_t>(row)]);
            // The mark is a background on the expected text in column 1. Each row is checked, so a
            // second marked row fails as surely as a missing one.
            bool marked = table->item(row, 1)->background().style() != Qt::NoBrush;
            EXPECT_EQ(marked, row == c.firstDifference) << "row " << row;
        }
    }
}

TEST_F(SampleWindowTest, WithoutACompilerNothingRunsAndTheUserIsToldToInstallIt)
{
    ASSERT_TRUE(session_->model().addCase({"1 2\n", "3\n"}));
    QByteArray path = qgetenv("PATH");
    // PATH now names only the temporary folder, which holds no compiler. The old value is put back
    // before the checks, because the tests that follow in this process need it.
    qputenv("PATH", dir_.path().toLocal8Bit());
    QString shown;
    QTimer answer;
    // The message box is modal and keeps press() from returning, so it has to be read and closed
    // from a timer that fires inside the box's own event loop. The text is copied before closing.
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    answer.start(20);
    press(Qt::Key_F6);
    answer.stop();
    qputenv("PATH", path);
    EXPECT_FALSE(session_->run().busy());
    EXPECT_NE(shown.indexOf(QStringLiteral("安装环境")), -1) << shown.toStdString();
    EXPECT_FALSE(window_->problemList()->isHidden()) << "the problem list says so too";
    EXPECT_EQ(panel_->caseList()->topLevelItem(0)->text(1), QString()) << "no verdict without a run";
}

TEST_F(SampleWindowTest, TheEditDialogAddsAndEditsACase)
{
    // With no cases this only brings up the panel, whose buttons the steps below need.
    press(Qt::Key_F6);
    for (const CaseDialogStep &step : kCaseDialogSteps) {
        QTimer answer;
        // The timer fires until a dialog is up, fills in both boxes and accepts, which lets the
        // click below return.
        QObject::connect(&answer, &QTimer::timeout, [&step, &answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped first, so the dialog is filled in only once.
            answer.stop();
            dialog->findChild<QPlainTextEdit *>(QStringLiteral("输入"))->setPlainText(QString::fromStdString(step.input));
            dialog->findChild<QPlainTextEdit *>(QStringLiteral("期望输出"))
                ->setPlainText(QString::fromStdString(step.expected));
            dialog->accept();
        });
        answer.start(20);
        click(step.button);
        // A timer still running means that it never met a dialog: the button did nothing.
        EXPECT_FALSE(answer.isActive()) << "no dialog for " << step.button;
        answer.stop();
    }
    const SampleSet &set = session_->model().cases();
    ASSERT_EQ(set.cases.size(), 1u);
    // One case at the end shows that the later steps changed the case and did not add another.
    EXPECT_EQ(std::make_pair(set.cases[0].input, set.cases[0].expected), kCaseAfterDialogs);
}

TEST_F(SampleWindowTest, AProblemFromTheBrowserIsOfferedAndOpensAsANewTextWithItsCases)
{
    // Unsaved text, so that opening the offer has something to ask about.
    typeText(QStringLiteral("int x;"));
    window_->samples()->listenOn(0);
    ASSERT_NE(session_->listeningPort(), 0);
    EXPECT_EQ(sendToPort(session_->listeningPort(), httpPost(kPostedProblem)), "HTTP/1.1 200 OK");
    waitFor([this] { return panel_->offer()->isVisible(); });
    EXPECT_EQ(documentUtf8(), "int x;") << "offered, not opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "and nothing asked";
    // 打开题目 asks about the unsaved text, as 打开 asks.
    QTimer answer;
    // Answers the question with 不保存 from inside its event loop. It runs until stopped, because the
    // moment the dialog appears is not known.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            for (QPushButton *push : dialog->findChildren<QPushButton *>()) {
                if (push->text() == QStringLiteral("不保存"))
                    push->click();
            }
        }
    });
    answer.start(20);
    click("打开题目");
    // The table is filled only after the new text is open, so this wait also covers the opening.
    waitFor([this] { return panel_->caseList()->topLevelItemCount() == static_cast<int>(kPostedCases.size()); });
    answer.stop();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_FALSE(panel_->offer()->isVisible());
    EXPECT_EQ(documentUtf8(), "") << "a new text";
    const SampleSet &set = session_->model().cases();
    ASSERT_EQ(set.cases.size(), kPostedCases.size());
    for (size_t i = 0; i < set.cases.size(); ++i)
        EXPECT_EQ(std::make_pair(set.cases[i].input, set.cases[i].expected), kPostedCases[i]);
    EXPECT_EQ(set.timeLimitMs, 2000);
}

// The panel is built when there is something to show: a text with cases
// opened later shows it with its rows, and a notice given before it was
// built (another editor holds the port) shows on it then.
TEST_F(EditorFixture, ThePanelIsBuiltWhenATextWithCasesIsOpened)
{
    // This test uses the plain EditorFixture, since the SetUp above would already have built the
    // panel.
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    openWindow();
    window_->show();
    EXPECT_EQ(window_->findChild<SamplePanel *>(), nullptr) << "no cases, nothing built at the start";
    // Holds a free port for the whole test, so the window is sure to find it taken. The notice
    // this causes comes before there is a panel to show it on.
    ProblemListener other;
    ASSERT_EQ(other.start(0), ListenSocket::Listening);
    window_->samples()->listenOn(other.port());
    std::string path = dir_.filePath("a.cpp").toStdString();
    {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the window opens it.
        std::ofstream(path) << "int main() {}\n";
        SampleSet set;
        set.cases.push_back({"1 2\n", "3\n"});
        std::string error;
        // The cases go where the window will look for them, worked out from the same path by
        // caseFolderFor.
        ASSERT_TRUE(saveCases(caseFolderFor(path), set, error)) << error;
    }
    ASSERT_TRUE(window_->fileCommands()->open(QString::fromStdString(path)));
    settle();
    auto *panel = window_->findChild<SamplePanel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caseList()->topLevelItemCount(), 1);
    // The expected words come from the listener's own notice(), so a change of wording does not
    // break this test.
    EXPECT_EQ(panel->notice()->text(),
              QString::fromStdString(ProblemListener::notice(ListenSocket::PortBusy, other.port())));
}

} // namespace
