/*
 * Builds three docks, fills them from a DebugView and reports the student's choices through
 * optional callbacks. show() replaces the rows of both trees and of the frame list; only the
 * expansion of top-level items is carried over, by name. Adding or removing a watch changes no row
 * here: the callback gets the expression or the index, and the trees follow when show() is next
 * called. drawing_ keeps row changes made by show() itself from being taken for a click on a
 * frame.
 */
#include "DebugPanels.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lanque {

namespace {

QTreeWidget *valueTree()
{
    auto *tree = new QTreeWidget;
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("值")});
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return tree;
}

// Builds the item and its whole subtree by recursion. No tree owns the result yet, so the caller
// has to add it to one.
QTreeWidgetItem *itemOf(const ValueRow &row)
{
    auto *item = new QTreeWidgetItem({QString::fromStdString(row.name), QString::fromStdString(row.value)});
    // An error wins over a change: a row with both flags is grey, not red. Only column 1, the
    // value, is coloured.
    if (row.changed || row.error)
        item->setForeground(1, row.error ? Qt::darkGray : Qt::red);
    for (const ValueRow &child : row.children)
        item->addChild(itemOf(child));
    return item;
}

// Rows replace the tree's; items that were open stay open by name.
void fill(QTreeWidget *tree, const std::vector<ValueRow> &rows)
{
    // The names must be collected before clear(), which deletes the items.
    QSet<QString> open;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->isExpanded())
            open.insert(tree->topLevelItem(i)->text(0));
    tree->clear();
    for (const ValueRow &row : rows) {
        QTreeWidgetItem *item = itemOf(row);
        tree->addTopLevelItem(item);
        // Qt expands only an item that is already in a tree, so this has to follow
        // addTopLevelItem().
        item->setExpanded(open.contains(item->text(0)));
    }
}

constexpr int kMinPanelWidth = 60;
constexpr int kMinPanelHeight = 30;

} // namespace

DebugPanels::DebugPanels(QMainWindow *window) : QObject(window)
{
    variables_ = valueTree();
    frames_ = new QListWidget;
    docks_ = {dock(window, QStringLiteral("变量"), variables_, Qt::RightDockWidgetArea),
              dock(window, QStringLiteral("监视"), buildWatchPanel(), Qt::RightDockWidgetArea),
              dock(window, QStringLiteral("调用栈"), frames_, Qt::BottomDockWidgetArea)};
    connect(frames_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current, which is not a choice of a frame.
        if (!drawing_ && row >= 0 && onFrameChosen)
            onFrameChosen(row);
    });
    setVisible(false);
}

QDockWidget *DebugPanels::dock(QMainWindow *window, const QString &title, QWidget *content, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(title, window);
    dock->setObjectName(title);
    // Small enough that the panels fit in the window as it is: they take
    // their room from the code and never make the window grow.
    content->setMinimumSize(kMinPanelWidth, kMinPanelHeight);
    dock->setWidget(content);
    // DockWidgetClosable is left out, so a dock has no close button of its own and setVisible()
    // decides when it shows.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    window->addDockWidget(area, dock);
    return dock;
}

QWidget *DebugPanels::buildWatchPanel()
{
    auto *panel = new QWidget;
    watches_ = valueTree();
    watchInput_ = new QLineEdit;
    watchInput_->setPlaceholderText(QStringLiteral("表达式，例如 a[i]"));
    auto *add = new QPushButton(QStringLiteral("添加"));
    auto *remove = new QPushButton(QStringLiteral("删除"));
    auto *row = new QHBoxLayout;
    row->addWidget(watchInput_, 1);
    row->addWidget(add);
    row->addWidget(remove);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(watches_);
    connect(add, &QPushButton::clicked, this, &DebugPanels::addWatch);
    connect(watchInput_, &QLineEdit::returnPressed, this, &DebugPanels::addWatch);
    connect(remove, &QPushButton::clicked, this, &DebugPanels::removeWatch);
    return panel;
}

void DebugPanels::addWatch()
{
    QString expression = watchInput_->text().trimmed();
    if (expression.isEmpty() || !onWatchAdded)
        return;
    watchInput_->clear();
    onWatchAdded(expression.toStdString());
}

void DebugPanels::removeWatch()
{
    QTreeWidgetItem *item = watches_->currentItem();
    // A nested value belongs to the watch above it, so climb to the top-level item first. With a
    // child of the second watch selected, index 1 is reported.
    while (item && item->parent())
        item = item->parent();
    if (item && onWatchRemoved)
        onWatchRemoved(static_cast<size_t>(watches_->indexOfTopLevelItem(item)));
}

void DebugPanels::show(const DebugView &view)
{
    drawing_ = true;
    fill(variables_, view.variables);
    fill(watches_, view.watches);
    frames_->clear();
    for (const std::string &frame : view.frames)
        frames_->addItem(QString::fromStdString(frame));
    // Still under drawing_, because this emits currentRowChanged. Without frames, -1 leaves
    // nothing selected.
    frames_->setCurrentRow(view.frames.empty() ? -1 : view.selectedFrame);
    drawing_ = false;
}

void DebugPanels::setVisible(bool visible)
{
    for (QDockWidget *dock : docks_)
        dock->setVisible(visible);
}

} // namespace lanque
