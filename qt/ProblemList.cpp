/*
 * Turns diagnostics into list rows and editor marks, and turns a chosen row back into a caret
 * position. Each row keeps the handle of its mark under kHandleRole, so a jump asks the marks for
 * the place and does not read it from the row's text. Rows and marks are cleared and refilled
 * together, because a handle means something only to the current marks.
 */
#include "ProblemList.h"

#include "CodeStyleEdit.h"
#include "CompileReport.h"
#include "DiagnosticText.h"

namespace lanque {

namespace {
constexpr int kHandleRole = Qt::UserRole;
constexpr int kVisibleRows = 4;
}

ProblemList::ProblemList(CodeStyleEdit *editBox, QWidget *parent) : QListWidget(parent), editBox_(editBox)
{
    setObjectName(QStringLiteral("问题列表"));
    setWordWrap(true);
    hide();
    connect(this, &QListWidget::itemClicked, this, &ProblemList::jumpTo);
    connect(this, &QListWidget::itemActivated, this, &ProblemList::jumpTo);
}

void ProblemList::showCompileLog(const QString &logPath, bool analysing)
{
    showDiagnostics(readRunReport(logPath.toLocal8Bit().toStdString(), CodePage::system(), analysing));
}

void ProblemList::showDiagnostics(const std::vector<Diagnostic> &diagnostics)
{
    if (!attached_) {
        marks_.attach(editBox_->link());
        attached_ = true;
    }
    clear();
    marks_.clear();
    for (const Diagnostic &d : diagnostics) {
        auto *item = new QListWidgetItem(QString::fromStdString(listRow(d)), this);
        QString detail = QString::fromStdString(rowDetail(d));
        // a row wider than the window is read whole here, with g++'s own words
        item->setToolTip(detail.isEmpty() ? item->text() : item->text() + QStringLiteral("\n\n") + detail);
        // A diagnostic without a line gets no mark; its row stores -1 in place of a handle.
        int handle = d.line > 0 ? marks_.add(d.line, d.column, d.severity == Severity::Error) : -1;
        item->setData(kHandleRole, handle);
    }
    setVisible(!diagnostics.empty());
    // Two text lines of height for each of at most four rows: with a 16-pixel font, 2 rows ask for
    // 64 pixels and 10 rows for 128.
    if (!diagnostics.empty())
        setMinimumHeight(std::min(count(), kVisibleRows) * fontMetrics().height() * 2);
}

void ProblemList::jumpTo(QListWidgetItem *item)
{
    // Tested before the cast below, which would turn a negative position into a huge unsigned one.
    intptr_t position = marks_.positionOf(item->data(kHandleRole).toInt());
    if (position < 0)
        return;
    editBox_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    editBox_->setFocus();
}

QSize ProblemList::sizeHint() const
{
    constexpr int kRows = 5;
    return {QListWidget::sizeHint().width(), fontMetrics().height() * kRows + 2 * frameWidth()};
}

} // namespace lanque
