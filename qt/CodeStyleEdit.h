#pragma once

#include "EditorLink.h"
#include "PunctuationFolder.h"

#include <Qsci/qsciscintilla.h>

namespace lanque {

// The code edit box: one Scintilla editor set up for plain, container-styled
// C++ text. Full-width punctuation is folded to ASCII where text comes in
// (keys, input method, paste, drop), so it joins the user's own undo step.
// Esc is left to the window; Tab and Enter stay here.
class CodeStyleEdit : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeStyleEdit(QWidget *parent = nullptr);

    // The editor's direct message function, for the Qt-free colouring core.
    EditorLink link() const;
    // Puts text in as a paste at the caret would, full-width marks folded.
    void pasteText(const QByteArray &utf8);

signals:
    // Raised on every SCN_UPDATEUI, from within the editor's painting.
    void updated();
    // Every insertion or deletion of text (SCN_MODIFIED); length in bytes.
    void textModified(int position, int modificationType, int linesAdded, int length);
    // An input method started or ended showing a composition in the text.
    void composingChanged(bool composing);
    // A character went in by typing (SCN_CHARADDED), line ends included.
    void charAdded(int ch);
    // A key's text (full-width marks folded) before the editor puts it in;
    // a receiver that puts it in itself sets *handled.
    void typing(const QByteArray &utf8, bool *handled);
    // The box changed its size.
    void resized();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    void applyBoxSettings();
    QString folded(const QString &text) const;

    PunctuationFolder folder_;
    bool composing_ = false;
};

} // namespace lanque
