/*
 * Fills a dialog with the help text and gives it a button that hides the window without deleting
 * it, so it can be shown again.
 */
#include "HelpWindow.h"

#include "HelpText.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lanque {

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent), text_(new QPlainTextEdit(this))
{
    setWindowTitle(tr("帮助"));
    text_->setReadOnly(true);
    text_->setPlainText(QString::fromStdString(helpText()));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    // The button has RejectRole, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(560, 480);
}

} // namespace lanque
