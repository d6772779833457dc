#pragma once

#include "SampleCase.h"

#include <QDialog>

class QPlainTextEdit;

namespace lanque {

// 编辑样例: two text boxes, 输入 and 期望输出, with 确定 and 取消.
class CaseEditDialog : public QDialog {
    Q_OBJECT

public:
    CaseEditDialog(const SampleCase &sample, QWidget *parent);

    SampleCase sample() const;
    // Shows the dialog; the case as edited, or nothing when cancelled.
    static bool edit(QWidget *parent, SampleCase &sample);

private:
    QPlainTextEdit *input_ = nullptr;
    QPlainTextEdit *expected_ = nullptr;
};

} // namespace lanque
