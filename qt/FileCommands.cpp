#include "FileCommands.h"

#include "CodeStyleEdit.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace lanque {

namespace {

const QString kFilter = QStringLiteral("C++ 源文件 (*.cpp *.cc *.cxx *.c *.h *.hpp);;所有文件 (*)");

QString fromLocal(const std::string &path)
{
    return QFile::decodeName(path.c_str());
}

} // namespace

FileCommands::FileCommands(CodeStyleEdit *edit, CodeColorizer &colorizer, QWidget *window)
    : QObject(window), window_(window), flow_(edit->link(), colorizer, *this)
{
    flow_.setOnTitleChanged([this](const std::string &title) { emit titleChanged(QString::fromStdString(title)); });
    connect(edit, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { flow_.savePointChanged(); });
    connect(edit, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { flow_.savePointChanged(); });
}

std::string FileCommands::localPath(const QString &path)
{
    return QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
}

FileQuestions::Answer FileCommands::askToSaveChanges(const std::string &question)
{
    QMessageBox box(QMessageBox::Question, window_->windowTitle(), QString::fromStdString(question),
                    QMessageBox::NoButton, window_);
    QPushButton *save = box.addButton(tr("保存"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("不保存"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    return box.clickedButton() == discard ? Answer::Discard : Answer::Cancel;
}

std::string FileCommands::askOpenPath(const std::string &folder)
{
    QString chosen = QFileDialog::getOpenFileName(window_, tr("打开"), fromLocal(folder), kFilter, nullptr,
                                                  QFileDialog::DontUseNativeDialog);
    return chosen.isEmpty() ? std::string() : localPath(chosen);
}

std::string FileCommands::askSavePath(const std::string &start)
{
    QFileDialog dialog(window_, tr("另存为"), fromLocal(start), kFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("cpp"));
    dialog.setLabelText(QFileDialog::Accept, tr("保存"));
    dialog.setLabelText(QFileDialog::Reject, tr("取消"));
    dialog.setLabelText(QFileDialog::FileName, tr("文件名："));
    dialog.setLabelText(QFileDialog::FileType, tr("类型："));
    dialog.setLabelText(QFileDialog::LookIn, tr("位置："));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return localPath(dialog.selectedFiles().first());
}

bool FileCommands::askToSaveAsUtf8(const std::string &question)
{
    QMessageBox box(QMessageBox::Question, window_->windowTitle(), QString::fromStdString(question),
                    QMessageBox::NoButton, window_);
    QPushButton *utf8 = box.addButton(tr("改用 UTF-8 保存"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(utf8);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == utf8;
}

void FileCommands::showError(const std::string &message)
{
    QMessageBox::warning(window_, window_->windowTitle(), QString::fromStdString(message));
}

// The documents folder, else home.
std::string FileCommands::documentsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return localPath(QDir(documents).exists() ? documents : QDir::homePath());
}

} // namespace lanque
