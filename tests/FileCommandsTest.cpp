/*
 * Drives the editor window with simulated keys and dialogs, then checks the files on disk, the
 * text, the title and the zoom. A modal dialog runs its own event loop and holds up the key press
 * that opened it, so its answer is armed first, as a timer that fires inside that loop: answerNext
 * and clickInNextBox handle one dialog, DialogScript a whole sequence. FileCommandsTest keeps its
 * files under dir_ and holds a pointer taken from the current window, which has to be fetched
 * again before use once another window is opened.
 */
#include "EditorFixture.h"

#include "FileCommands.h"
#include "HelpText.h"
#include "HelpWindow.h"
#include "RecoveryKeeper.h"
#include "WindowCases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace lanque;
using namespace lanque::test;
using Sci = QsciScintillaBase;

namespace {

// 你好 in GBK.
const std::string kNiHao = "\xC4\xE3\xBA\xC3";

// Answers the next modal dialog of type D from inside its own event loop.
template <class D>
void answerNext(std::function<void(D *)> answer)
{
    // On the heap, because it has to outlive this function: the dialog opens later, in the key
    // press that follows. It polls until a D comes, so arm it just when one is sure to.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            // Stopped before the answer, which may run an event loop of its own, as typeFileName
            // does; deleteLater because the timer is still in its own signal.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Types a name into a file dialog and accepts it, as the user does once the
// dialog has listed its folder: until then the dialog may still select the
// current file and overwrite the typed name with it.
void typeFileName(QFileDialog *dialog, const QString &name)
{
    auto *model = dialog->findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
    listed.wait(2000);   // quietly passes when the folder was listed already
    // The object name belongs to Qt's own file dialog, as does the model above; a native dialog
    // has neither.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's version still runs.
    static_cast<QDialog *>(dialog)->accept();
}

// Clicks the message box's button with that text; its message in *seen.
void clickInNextBox(const QString &button, QString *seen = nullptr)
{
    // The lambda runs after this function has returned, so it copies its captures, and *seen has
    // to live until the box is answered. The label must match exactly, or the box stays open.
    answerNext<QMessageBox>([button, seen](QMessageBox *box) {
        if (seen)
            *seen = box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                b->click();
    });
}

// Answers a case's dialogs as they come, in order; any other dialog is
// closed, so a failing case ends at once, and what went wrong is kept.
class DialogScript {
public:
    // Polling starts here, so the script has to exist before the key that opens the first dialog
    // is pressed. path turns a reply from the case into a full file name; documents is where a
    // dialog marked inDocuments must start.
    DialogScript(std::vector<DialogAnswer> answers, std::function<QString(const std::string &)> path,
                 QString documents)
        : answers_(std::move(answers)), path_(std::move(path)), documents_(std::move(documents))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    // What went wrong, one line each; a dialog that never came too.
    std::vector<std::string> problems() const
    {
        std::vector<std::string> all;
        for (const QString &problem : problems_)
            all.push_back(problem.toStdString());
        // next_ counts the answers used, so those from it onwards had no dialog.
        for (size_t i = next_; i < answers_.size(); ++i)
            all.push_back("dialog " + std::to_string(i) + " never came");
        return all;
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (next_ >= answers_.size()) {
            problems_ << "an unexpected dialog: " + modal->windowTitle();
            modal->close();
            return;
        }
        // Counted before it is answered, which is why the messages below call the current dialog
        // next_ - 1.
        const DialogAnswer &answer = answers_[next_++];
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            answerBox(box, answer);
        else if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            answerFile(dialog, answer);
    }
    void answerBox(QMessageBox *box, const DialogAnswer &answer)
    {
        bool question = box->icon() == QMessageBox::Question;
        // A dialog of the wrong sort is noted but still answered, so the key press can return and
        // the test can go on.
        if (question != (answer.kind == DialogAnswer::Question) || answer.kind == DialogAnswer::OpenFile ||
            answer.kind == DialogAnswer::SaveFile)
            problems_ << "a message box instead of dialog " + QString::number(next_ - 1) + ": " + box->text();
        // A question gets the button with the wanted text; for other boxes the first button will
        // do, as the condition holds at once.
        for (QAbstractButton *button : box->buttons()) {
            if (answer.kind != DialogAnswer::Question || button->text() == QString::fromStdString(answer.reply)) {
                button->click();
                return;
            }
        }
        problems_ << "no button " + QString::fromStdString(answer.reply);
        box->close();
    }
    void answerFile(QFileDialog *dialog, const DialogAnswer &answer)
    {
        bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        if (answer.kind != (saving ? DialogAnswer::SaveFile : DialogAnswer::OpenFile))
            problems_ << "a file dialog instead of dialog " + QString::number(next_ - 1);
        if (answer.inDocuments && dialog->directory().absolutePath() != documents_)
            problems_ << "the dialog starts in " + dialog->directory().absolutePath();
        if (answer.reply.empty())
            dialog->reject();
        else
            typeFileName(dialog, path_(answer.reply));
    }

    std::vector<DialogAnswer> answers_;
    std::function<QString(const std::string &)> path_;
    QString documents_;
    size_t next_ = 0;
    QStringList problems_;
    QTimer timer_;
};

class FileCommandsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Set before the window opens, so that recovery files land in the test's own folder and
        // not in the user's.
        setenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit().constData(), 1);
        openWindow();
        files_ = window_->fileCommands();
    }
    QString path(const QString &name) { return dir_.filePath(name); }
    void write(const QString &name, const std::string &bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string read(const QString &name)
    {
        QFile file(path(name));
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    void caretAfter(const std::string &utf8)
    {
        // Scintilla positions are byte offsets and the search runs over UTF-8 bytes, so the sum is
        // the position right after the text even behind Chinese characters.
        size_t at = documentUtf8().find(utf8);
        ASSERT_NE(at, std::string::npos);
        send(Sci::SCI_GOTOPOS, at + utf8.size());
    }
    // A shortcut key; the window is made active first, as it is again for
    // the user once a dialog closes (offscreen, nothing does it).
    void ctrl(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier)
    {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(edit_, key, Qt::ControlModifier | more);
        settle();
    }
    // A key as the command table writes it.
    void press(const std::string &key)
    {
        QKeyCombination combination = QKeySequence(QString::fromStdString(key))[0];
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(edit_, combination.key(), combination.keyboardModifiers());
        settle();
    }
    QString title() { return window_->windowTitle(); }

    FileCommands *files_ = nullptr;
};

// The keys and file flows every window has (WindowCases.h).
TEST_F(FileCommandsTest, KeysAndFileFlowsOfEveryWindow)
{
    QDir(dir_.path()).mkpath("docs");
    // The documents folder is read from this file, so the dialogs start in the test's docs and not
    // in the real one.
    write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + path("docs").toStdString() + "\"\n");
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so that zoom, text and undo history do not carry over;
        // files_ is fetched again because it came from the old window.
        openWindow();
        files_ = window_->fileCommands();
        QDir(path("case")).removeRecursively();
        write("case/a.cpp", "a\n");
        write("case/b.cpp", "b\n");
        // Here the window keeps its new text, with no file behind it.
        if (c.newText) {
            typeText(QStringLiteral("x中"));
        } else {
            ASSERT_TRUE(files_->open(path("case/a.cpp")));
            typeText("x");
        }
        if (c.readOnly)
            chmod(path("case/a.cpp").toLocal8Bit().constData(), 0444);
        // Made before press, which does not return until the dialogs of the case are closed.
        DialogScript script(c.dialogs, [this](const std::string &name) { return path("case/" + QString::fromStdString(name)); },
                            path("docs"));
        press(c.key);
        EXPECT_EQ(script.problems(), std::vector<std::string>());
        EXPECT_EQ(documentUtf8(), c.text);
        for (const auto &[name, bytes] : c.files)
            EXPECT_EQ(read("case/" + QString::fromStdString(name)), bytes) << name;
        EXPECT_EQ(send(Sci::SCI_GETZOOM), c.zoom);
    }
}

// Typing (Enter included) and Ctrl+S change the file by just the typed
// text, in the file's encoding and line ends.
TEST_F(FileCommandsTest, EditedFileDiffersOnlyByTheTypedText)
{
    struct Case {
        std::string original, expected;
    };
    // The first file is GBK with CRLF, the second UTF-8 with LF, and both must stay so. The tab
    // before x is not typed: the editor indents the line after the brace.
    const Case cases[] = {
        {"// " + kNiHao + "\r\nint main()\r\n{\r\n}\r\n", "// " + kNiHao + "\r\nint main()\r\n{\r\n\tx = 1;\r\n}\r\n"},
        {"// 你好\nint main()\n{\n}\n", "// 你好\nint main()\n{\n\tx = 1;\n}\n"},
    };
    for (const Case &c : cases) {
        write("a.cpp", c.original);
        ASSERT_TRUE(files_->open(path("a.cpp")));
        EXPECT_EQ(title(), "a.cpp - 蓝鹊牌G++编辑器");
        caretAfter("{");
        typeText("\nx = 1;");
        EXPECT_EQ(title(), "*a.cpp - 蓝鹊牌G++编辑器");
        ctrl(Qt::Key_S);
        EXPECT_EQ(read("a.cpp"), c.expected);
        EXPECT_EQ(title(), "a.cpp - 蓝鹊牌G++编辑器");
    }
}

// Folding is one undo step; the history starts at the file, not empty.
TEST_F(FileCommandsTest, FullWidthPunctuationIsFoldedAsOneUndoStep)
{
    write("a.cpp", "printf（“a”）；\nf（1，2）；\n");
    ASSERT_TRUE(files_->open(path("a.cpp")));
    // The folding counts as an unsaved change, hence the star; one undo brings back both lines and
    // clears it.
    EXPECT_EQ(documentUtf8(), "printf(\"a\");\nf(1,2);\n");
    EXPECT_EQ(title(), "*a.cpp - 蓝鹊牌G++编辑器");
    send(Sci::SCI_UNDO);
    settle();
    EXPECT_EQ(documentUtf8(), "printf（“a”）；\nf（1，2）；\n");
    EXPECT_EQ(send(Sci::SCI_CANUNDO), 0);
    EXPECT_EQ(title(), "a.cpp - 蓝鹊牌G++编辑器");
}

TEST_F(FileCommandsTest, NewTextsFirstSaveAsksWhereInTheDocumentsFolder)
{
    QDir(dir_.path()).mkpath("docs");
    write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + path("docs").toStdString() + "\"\n");
    typeText("int a;\n");
    QString shownFolder;
    answerNext<QFileDialog>([&](QFileDialog *dialog) {
        shownFolder = dialog->directory().absolutePath();
        typeFileName(dialog, path("docs/prog"));
    });
    ctrl(Qt::Key_S);
    EXPECT_EQ(shownFolder, path("docs"));
    // The typed name prog gets .cpp added, and the new text's line ends are written as CRLF.
    EXPECT_EQ(read("docs/prog.cpp"), "int a;\r\n");
    EXPECT_EQ(title(), "prog.cpp - 蓝鹊牌G++编辑器");

    typeText("b;");                                   // later saves ask nothing
    ctrl(Qt::Key_S);
    EXPECT_EQ(read("docs/prog.cpp"), "int a;\r\nb;");
}

TEST_F(FileCommandsTest, FailedSaveShowsTheFileAndKeepsTextAndFile)
{
    write("a.cpp", "int a;\n");
    ASSERT_TRUE(files_->open(path("a.cpp")));
    // The folder stays writable, so replacing the file through a rename would work; the save has
    // to be refused all the same.
    chmod(path("a.cpp").toLocal8Bit().constData(), 0444);
    send(Sci::SCI_DOCUMENTEND);
    typeText("b");
    QString message;
    answerNext<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    ctrl(Qt::Key_S);
    EXPECT_TRUE(message.contains(path("a.cpp"))) << message.toStdString();
    EXPECT_EQ(read("a.cpp"), "int a;\n");
    EXPECT_EQ(documentUtf8(), "int a;\nb");
    EXPECT_EQ(title(), "*a.cpp - 蓝鹊牌G++编辑器");
}

TEST_F(FileCommandsTest, CharacterTheEncodingLacksAsksForUtf8)
{
    write("a.cpp", "int a;\r\n");
    TextFormat gbk;
    gbk.encoding = "GBK";
    // The file is plain ASCII, the same bytes in GBK and UTF-8, so opening it could not show GBK;
    // restore sets the format outright.
    files_->restore("int a;\r\n", RecoveryLabel{files_->localPath(path("a.cpp")), gbk});
    edit_->pasteText("// 😀");
    QString question;
    clickInNextBox("取消", &question);
    ctrl(Qt::Key_S);
    EXPECT_TRUE(question.contains("😀")) << question.toStdString();
    // Cancelling writes nothing; the text stays unsaved, so the next Ctrl+S asks again.
    EXPECT_EQ(read("a.cpp"), "int a;\r\n");

    clickInNextBox("改用 UTF-8 保存");
    ctrl(Qt::Key_S);
    EXPECT_EQ(read("a.cpp"), "int a;\r\n// 😀");
    EXPECT_TRUE(files_->format().isUtf8());
}

TEST_F(FileCommandsTest, OpeningAnotherFileAsksAboutUnsavedChanges)
{
    write("a.cpp", "a\n");
    write("b.cpp", "b\n");
    ASSERT_TRUE(files_->open(path("a.cpp")));
    typeText("x");
    // Cancelling the question must stop the whole command: no answer is armed for a file dialog,
    // so one that opened anyway would be left waiting.
    clickInNextBox("取消");
    ctrl(Qt::Key_O);
    EXPECT_EQ(documentUtf8(), "xa\n");

    // Both answers are armed at once; each waits for its own dialog type, so they do not get in
    // each other's way.
    clickInNextBox("保存");
    answerNext<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, path("b.cpp"));
    });
    ctrl(Qt::Key_O);
    EXPECT_EQ(read("a.cpp"), "xa\n");
    EXPECT_EQ(documentUtf8(), "b\n");
    EXPECT_EQ(title(), "b.cpp - 蓝鹊牌G++编辑器");
}

TEST_F(FileCommandsTest, SaveAsWritesElsewhereInTheSameFormat)
{
    write("a.cpp", "// " + kNiHao + "\r\n");
    ASSERT_TRUE(files_->open(path("a.cpp")));
    answerNext<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, path("copy.h"));
    });
    ctrl(Qt::Key_S, Qt::ShiftModifier);
    // GBK bytes and CRLF are carried over, and a name that has an extension gets no .cpp.
    EXPECT_EQ(read("copy.h"), "// " + kNiHao + "\r\n");
    EXPECT_EQ(title(), "copy.h - 蓝鹊牌G++编辑器");
}

TEST_F(FileCommandsTest, FontAppliesToEveryStyleAndIsKeptForTheUser)
{
    answerNext<QFontDialog>([](QFontDialog *dialog) {
        dialog->setCurrentFont(QFont("WenQuanYi Zen Hei", 20));
        static_cast<QDialog *>(dialog)->accept();
    });
    window_->fontAction()->trigger();
    // Style 1 is drawn 4 points larger than the chosen size: 20 + 4 = 24; the others take 20 as it
    // is.
    for (int style = 1; style <= 8; ++style)
        EXPECT_EQ(send(Sci::SCI_STYLEGETSIZE, style), style == 1 ? 24 : 20) << style;
    std::string ini = read("config/lanque/set.ini");
    EXPECT_NE(ini.find("size=20"), std::string::npos) << ini;
    EXPECT_NE(ini.find("font=WenQuanYi Zen Hei"), std::string::npos) << ini;

    openWindow();                                    // the next start uses it
    EXPECT_EQ(send(Sci::SCI_STYLEGETSIZE, 6), 20);
}

TEST_F(FileCommandsTest, CtrlKeysAndWheelZoom)
{
    ctrl(Qt::Key_Equal);
    EXPECT_EQ(send(Sci::SCI_GETZOOM), 1);
    ctrl(Qt::Key_Minus);
    ctrl(Qt::Key_Minus);
    EXPECT_EQ(send(Sci::SCI_GETZOOM), -1);
    QPoint at(10, 10);
    // 120 is one notch of a wheel in Qt's units, so the zoom goes up by one step, from -1 to 0.
    QWheelEvent wheel(at, edit_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit_->viewport(), &wheel);
    EXPECT_EQ(send(Sci::SCI_GETZOOM), 0);
}

// F1 opens it, as the command table says.
TEST_F(FileCommandsTest, HelpShowsTheSharedTextReadOnly)
{
    press("F1");
    HelpWindow *help = window_->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->textBox()->isReadOnly());
    EXPECT_EQ(help->textBox()->toPlainText().toStdString(), helpText());
}

// Esc with unsaved changes: the next start is back on the file with them.
TEST_F(FileCommandsTest, RecoveryReopensTheFileWithItsUnsavedText)
{
    write("a.cpp", "int a;\n");
    {
        // The block ends the keeper before openWindow replaces the window it is attached to.
        auto keeper = RecoveryKeeper::attach(*window_);
        ASSERT_TRUE(files_->open(path("a.cpp")));
        send(Sci::SCI_DOCUMENTEND);
        typeText("b");
        QTest::keyClick(edit_, Qt::Key_Escape);
    }
    openWindow();
    auto keeper = RecoveryKeeper::attach(*window_);
    files_ = window_->fileCommands();
    EXPECT_EQ(files_->path(), files_->localPath(path("a.cpp")));
    EXPECT_EQ(documentUtf8(), "int a;\nb");
    EXPECT_EQ(title(), "*a.cpp - 蓝鹊牌G++编辑器");
    // The kept text comes back as an edit on top of the file, so one undo leaves what is on disk.
    send(Sci::SCI_UNDO);
    EXPECT_EQ(documentUtf8(), "int a;\n");
}

TEST_F(FileCommandsTest, StartFileOpensWhenNothingIsKept)
{
    write("a.cpp", "int a;\n");
    // With no text kept from an earlier session, the second argument decides what is opened.
    auto keeper = RecoveryKeeper::attach(*window_, path("a.cpp"));
    EXPECT_EQ(documentUtf8(), "int a;\n");
    EXPECT_EQ(title(), "a.cpp - 蓝鹊牌G++编辑器");
}

// `lanque FILE` while another text is kept: FILE opens, the kept text
// stays in its recovery file; a missing FILE is a new text saved there.
TEST_F(FileCommandsTest, StartFileLeavesAnotherKeptTextAlone)
{
    {
        auto keeper = RecoveryKeeper::attach(*window_);
        typeText("untitled work");
        QTest::keyClick(edit_, Qt::Key_Escape);
    }
    openWindow();
    // new.cpp does not exist yet: the title takes its name and the text is empty, and the kept
    // text is not shown.
    auto keeper = RecoveryKeeper::attach(*window_, path("new.cpp"));
    files_ = window_->fileCommands();
    EXPECT_EQ(documentUtf8(), "");
    EXPECT_EQ(title(), "new.cpp - 蓝鹊牌G++编辑器");
    typeText("int a;");
    ctrl(Qt::Key_S);
    EXPECT_EQ(read("new.cpp"), "int a;");
    // recovery.cpp still holds the earlier text after this window has saved and its keeper has
    // run, so the new session must not write over it.
    EXPECT_TRUE(keeper->saveNow());
    EXPECT_EQ(read("data/lanque/recovery.cpp"), "untitled work");
}

} // namespace
