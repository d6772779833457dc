/*
 * Shows one sample's input and expected output in two editable boxes and hands back the edited
 * pair. The boxes hold the working text, so the caller's sample stays untouched while the dialog
 * is open. edit() runs it modally and writes the result back only on acceptance; a false return
 * means nothing was changed.
 */
#include "CaseEditDialog.h"

#include "PanelTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lanque {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A box for one half of the case, named by its label so tests find it.
QPlainTextEdit *addBox(QVBoxLayout *layout, std::string_view label, const std::string &content, QWidget *parent)
{
    layout->addWidget(new QLabel(text(label), parent));
    auto *box = new QPlainTextEdit(QString::fromStdString(content), parent);
    box->setObjectName(text(label));
    // Tab moves the focus to the next widget instead of typing a tab character.
    box->setTabChangesFocus(true);
    layout->addWidget(box);
    return box;
}

} // namespace

CaseEditDialog::CaseEditDialog(const SampleCase &sample, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(text(kEditTitle));
    auto *layout = new QVBoxLayout(this);
    input_ = addBox(layout, kInputLabel, sample.input, this);
    expected_ = addBox(layout, kExpectedLabel, sample.expected, this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 360);
}

SampleCase CaseEditDialog::sample() const
{
    // The boxes keep lines, not line-end bytes: "1 2\r\n3" put in comes back as "1 2\n3", even
    // when nothing was edited.
    return {input_->toPlainText().toStdString(), expected_->toPlainText().toStdString()};
}

bool CaseEditDialog::edit(QWidget *parent, SampleCase &sample)
{
    CaseEditDialog dialog(sample, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sample = dialog.sample();
    return true;
}

} // namespace lanque
