#include "RecoveryKeeper.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DataDir.h"
#include "FileCommands.h"
#include "RecoveryLabel.h"
#include "MainWindow.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace lanque {

namespace {

QString fromLocal(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the kept text is the unsaved text of that file.
bool keptFor(const RecoveryStore &store, const std::string &file)
{
    std::optional<RecoveryLabel> label = RecoveryLabel::read(store.keptLabel());
    return label && label->path == file;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(RecoveryStore store, QString folder, CodeStyleEdit *edit,
                               CodeColorizer &colorizer, QObject *parent)
    : QObject(parent), store_(std::move(store)), folder_(std::move(folder)), edit_(edit), colorizer_(colorizer)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &RecoveryKeeper::saveNow);
    connect(edit_, &CodeStyleEdit::textModified, &quiet_, qOverload<>(&QTimer::start));
    if (!store_.movedAside().empty())
        std::fprintf(stderr, "lanque: the recovery file was unreadable; it was kept as %s\n",
                     store_.movedAside().c_str());
}

std::unique_ptr<RecoveryKeeper> RecoveryKeeper::attach(MainWindow &window, CodeColorizer &colorizer,
                                                       const QString &startFile)
{
    DataDir dir = userDataDir();
    RecoveryStore store = RecoveryStore::openIn(dir);
    std::string start = startFile.isEmpty() ? std::string() : FileCommands::localPath(startFile);
    bool openStart = !start.empty() && !keptFor(store, start);
    if (openStart && !store.keptText().empty() && dir.ok()) {
        RecoveryStore fresh = RecoveryStore::openFresh(dir.path);
        store = fresh.ok() ? std::move(fresh) : RecoveryStore::unavailable(fresh.error());
    }
    QString folder = dir.ok() ? fromLocal(dir.path) : QStringLiteral("~/.local/share/lanque/");
    auto keeper = std::make_unique<RecoveryKeeper>(std::move(store), folder, window.editBox(), colorizer);
    RecoveryKeeper *raw = keeper.get();
    connect(raw, &RecoveryKeeper::problemChanged, &window, &MainWindow::showNotice);
    window.setCloseGuard([raw, &window] { return raw->saveBeforeClose(&window); });
    if (!keeper->store().ok())
        keeper->setProblem(tr("文字无法保存到 %1：%2").arg(folder, fromLocal(keeper->store().error())));
    keeper->setFiles(window.fileCommands());
    if (openStart)
        window.fileCommands()->openAtStart(startFile);
    else
        keeper->restore();
    return keeper;
}

void RecoveryKeeper::restore()
{
    const std::string &text = store_.keptText();
    std::optional<RecoveryLabel> label = RecoveryLabel::read(store_.keptLabel());
    if (label && files_) {
        files_->restore(text, *label);
        quiet_.stop();
        return;
    }
    if (text.empty())
        return;
    colorizer_.LoadText(text);
    quiet_.stop();
}

bool RecoveryKeeper::saveNow()
{
    quiet_.stop();
    auto length = static_cast<size_t>(edit_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    auto bytes = reinterpret_cast<const char *>(edit_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    std::string error;
    std::string label = files_ ? files_->recoveryLabel() : std::string();
    if (store_.save(std::string_view(bytes, length), label, error)) {
        setProblem({});
        return true;
    }
    std::fprintf(stderr, "lanque: cannot keep the text in %s: %s\n", qPrintable(folder_), error.c_str());
    setProblem(tr("文字未能保存到 %1：%2").arg(folder_, fromLocal(error)));
    return false;
}

bool RecoveryKeeper::saveBeforeClose(QWidget *dialogParent)
{
    if (saveNow())
        return true;
    QMessageBox box(QMessageBox::Warning, dialogParent->windowTitle(),
                    problem_ + tr("\n\n现在关闭，这次输入的文字就会丢失。"), QMessageBox::NoButton, dialogParent);
    QPushButton *stay = box.addButton(tr("留在编辑器"), QMessageBox::RejectRole);
    box.addButton(tr("仍然关闭"), QMessageBox::DestructiveRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() != stay;
}

void RecoveryKeeper::setProblem(const QString &problem)
{
    if (problem == problem_)
        return;
    problem_ = problem;
    emit problemChanged(problem_);
}

} // namespace lanque
