/*
 * Lays out the docked panel once and refills it from a SamplePanelModel at each draw(). The offer,
 * the case rows and the chosen case's detail come out of the model; the user's choices go the
 * other way as signals, rowSelected from the list and actionChosen from the buttons. drawing_
 * keeps the two directions apart: while it is set, a change of the current row comes from the
 * drawing itself and is not reported.
 */
#include "SamplePanel.h"

#include "CaseDetail.h"
#include "SamplePanelModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lanque {

namespace {

QString text(std::string_view utf8)
{
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <typename Texts>
QStringList textList(const Texts &texts)
{
    QStringList list;
    for (std::string_view t : texts)
        list << text(t);
    return list;
}

const QColor kDifferent(255, 214, 214);

} // namespace

SamplePanel::SamplePanel(QWidget *parent) : QDockWidget(text(kPanelTitle), parent)
{
    setObjectName(QStringLiteral("样例"));
    // The user can neither close, move nor float the panel; whether it shows is decided in draw().
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    list_ = new QTreeWidget(body);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(textList(kCaseColumns));
    explanation_ = new QLabel(body);
    explanation_->setWordWrap(true);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    compare_ = new QTableWidget(0, static_cast<int>(kCompareColumns.size()), body);
    compare_->setHorizontalHeaderLabels(textList(kCompareColumns));
    compare_->verticalHeader()->hide();
    compare_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notice_ = new QLabel(body);
    notice_->setWordWrap(true);   // a long notice takes more lines, never cut at the edge
    notice_->hide();
    // The order here is the order from top to bottom. The casts give the braced list the single
    // element type it needs.
    for (QWidget *part : {buildOffer(), static_cast<QWidget *>(list_), buildButtons(), static_cast<QWidget *>(explanation_),
                          static_cast<QWidget *>(compare_), static_cast<QWidget *>(notice_)})
        layout->addWidget(part);
    setWidget(body);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!drawing_)
            emit rowSelected(list_->indexOfTopLevelItem(list_->currentItem()));
    });
    hide();
}

QWidget *SamplePanel::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const PanelButton &button : kPanelButtons) {
        auto *push = new QPushButton(text(button.text), row);
        // The action is copied into the lambda, which lives on after the loop variable is gone.
        connect(push, &QPushButton::clicked, this, [this, action = button.action] { emit actionChosen(action); });
        layout->addWidget(push);
    }
    return row;
}

QWidget *SamplePanel::buildOffer()
{
    offer_ = new QWidget(this);
    offer_->setObjectName(QStringLiteral("offer"));
    auto *layout = new QVBoxLayout(offer_);
    layout->setContentsMargins(0, 0, 0, 0);
    offerLine_ = new QLabel(offer_);
    offerLine_->setWordWrap(true);
    layout->addWidget(offerLine_);
    auto *buttons = new QHBoxLayout;
    for (const PanelButton &button : kOfferButtons) {
        auto *push = new QPushButton(text(button.text), offer_);
        connect(push, &QPushButton::clicked, this, [this, action = button.action] { emit actionChosen(action); });
        buttons->addWidget(push);
    }
    layout->addLayout(buttons);
    // Hidden until draw() finds a non-empty offer in the model.
    offer_->hide();
    return offer_;
}

void SamplePanel::draw(const SamplePanelModel &model)
{
    offerLine_->setText(text(model.offer()));
    offer_->setVisible(!model.offer().empty());
    // Clearing the list and setting its current item both change the selection. Without the flag,
    // each redraw would be reported as a choice by the user.
    drawing_ = true;
    drawRows(model);
    drawDetail(model);
    drawing_ = false;
    // Shown or hidden last, once the contents are in place.
    setVisible(model.visible());
}

void SamplePanel::drawRows(const SamplePanelModel &model)
{
    list_->clear();
    for (const SampleRow &row : model.rows()) {
        // The texts must follow the order of kCaseColumns; the colour below relies on the verdict
        // being column 1.
        auto *item = new QTreeWidgetItem(list_, QStringList{text(row.name), text(row.verdict), text(row.time),
                                                            text(row.memory)});
        // A row with no verdict yet keeps the normal text colour.
        if (!row.verdict.empty())
            item->setForeground(1, row.passed ? Qt::darkGreen : Qt::red);
    }
    for (int column = 0; column < list_->columnCount(); ++column)   // no time or size cut short
        list_->resizeColumnToContents(column);
    // A negative index means no case is selected, and the freshly filled list is left as it is.
    if (model.selected() >= 0)
        list_->setCurrentItem(list_->topLevelItem(model.selected()));
}

void SamplePanel::drawDetail(const SamplePanelModel &model)
{
    CaseDetail detail = model.detail();
    explanation_->setText(text(detail.explanation));
    // Going from 5 lines to 3 drops the last two rows; the cells of the others are replaced below.
    // setItem deletes the old cell, so an earlier background colour does not linger.
    compare_->setRowCount(static_cast<int>(detail.lines.size()));
    for (int i = 0; i < compare_->rowCount(); ++i) {
        const SideBySideRow &line = detail.lines[static_cast<size_t>(i)];
        QStringList cells{QString::number(line.line), text(shownLine(line.expected)), text(shownLine(line.actual))};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells[column]);
            // Colours all three cells of a differing line, the line number included.
            if (line.differs)
                cell->setBackground(kDifferent);
            compare_->setItem(i, column, cell);
        }
    }
    // firstDifference counts table rows from 0, which is not the line number shown in column 0;
    // negative means there is nothing to scroll to. The cell exists by now, as the loop above has
    // filled every row.
    if (detail.firstDifference >= 0)
        compare_->scrollToItem(compare_->item(detail.firstDifference, 0));
}

// The parameter hides the text() helper here; a QString needs no conversion. An empty notice hides
// the label, so it takes no room in the layout.
void SamplePanel::showNotice(const QString &text)
{
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

} // namespace lanque
