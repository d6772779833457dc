#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace lanque {

// 关于 > 帮助: the shared help text, read-only, in a window of its own that
// stays open beside the editor.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QPlainTextEdit *textBox() const { return text_; }

private:
    QPlainTextEdit *text_;
};

} // namespace lanque
