#pragma once

#include "PanelTexts.h"

#include <QDockWidget>

class QLabel;
class QTableWidget;
class QTreeWidget;

namespace lanque {

class SamplePanelModel;

// The 样例 panel of the Qt window, beside the edit box: the list of cases
// with verdict, time and memory, the panel's buttons, the selected case's
// explanation and its expected and actual output side by side with the
// first differing line marked, and a problem from the browser offered at
// the top while one waits. It draws a SamplePanelModel and forwards
// the user's choices; it decides nothing.
class SamplePanel : public QDockWidget {
    Q_OBJECT

public:
    explicit SamplePanel(QWidget *parent = nullptr);

    // Draws the model; shown while it has cases, hidden otherwise.
    void draw(const SamplePanelModel &model);
    // A quiet line at the panel's foot (the listener's notice).
    void showNotice(const QString &text);

    QTreeWidget *caseList() const { return list_; }
    QTableWidget *comparison() const { return compare_; }
    QLabel *explanation() const { return explanation_; }
    QLabel *notice() const { return notice_; }
    // The offer of a problem from the browser, with its buttons.
    QWidget *offer() const { return offer_; }

signals:
    void actionChosen(PanelAction action);
    void rowSelected(int row);

private:
    QWidget *buildButtons();
    QWidget *buildOffer();
    void drawRows(const SamplePanelModel &model);
    void drawDetail(const SamplePanelModel &model);

    QTreeWidget *list_ = nullptr;
    QLabel *explanation_ = nullptr;
    QTableWidget *compare_ = nullptr;
    QLabel *notice_ = nullptr;
    QWidget *offer_ = nullptr;
    QLabel *offerLine_ = nullptr;
    bool drawing_ = false;
};

} // namespace lanque
