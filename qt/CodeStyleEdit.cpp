/*
 * Passes text from keys, the input method, paste and drop through one punctuation folder before
 * the Scintilla base class inserts it, and relays editor notifications as Qt signals. Key text is
 * first offered to receivers of typing(), which may insert it themselves. If none does, the base
 * class gets the original event, or a rebuilt one when folding changed the text. Pasted and
 * dropped data meet the folder in the fromMimeData override, which pasteText also uses.
 */
#include "CodeStyleEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace lanque {

CodeStyleEdit::CodeStyleEdit(QWidget *parent) : QsciScintilla(parent), folder_(CodePage::utf8())
{
    applyBoxSettings();
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit updated(); });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
                // The signal carries linesAdded before length, the reverse of the notification's
                // order.
                emit textModified(position, type, linesAdded, length);
            });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &CodeStyleEdit::charAdded);
}

void CodeStyleEdit::applyBoxSettings()
{
    // The suffixes select the integer overload of SendScintilla; a bare 0 would be ambiguous, as
    // it also converts to a pointer.
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    SendScintilla(SCI_SETVSCROLLBAR, 0UL);
    SendScintilla(SCI_SETVIEWWS, static_cast<unsigned long>(SCWS_INVISIBLE));
    SendScintilla(SCI_SETWHITESPACEFORE, 1UL, 0x000000L);
    SendScintilla(SCI_SETWHITESPACEBACK, 1UL, 0xFFFFFFL);
    SendScintilla(SCI_SETCURSOR, static_cast<unsigned long>(SC_CURSORNORMAL));
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    SendScintilla(SCI_SETVIEWEOL, 0UL);
    SendScintilla(SCI_SETSELFORE, 1UL, 0xFFFFFFL);
    // Scintilla colours are 0xBBGGRR, so 0x800000 is a dark blue, not a dark red.
    SendScintilla(SCI_SETSELBACK, 1UL, 0x800000L);
    SendScintilla(SCI_SETCARETFORE, 0x000000UL);
    SendScintilla(SCI_SETCARETLINEVISIBLE, 0UL);
    SendScintilla(SCI_SETCARETLINEBACK, 0xFFFFFFUL);
    SendScintilla(SCI_SETINDENTATIONGUIDES, static_cast<unsigned long>(SC_IV_NONE));
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_SETMARGINWIDTHN, 1UL, 0L);
    // Ctrl+= and Ctrl+- zoom as Ctrl+wheel does (Ctrl++ is Ctrl+Shift+=).
    for (int modifiers : {int(SCMOD_CTRL), SCMOD_CTRL | SCMOD_SHIFT})
        SendScintilla(SCI_ASSIGNCMDKEY, static_cast<unsigned long>('=' | modifiers << 16), static_cast<long>(SCI_ZOOMIN));
    // The character sits in the low 16 bits and the modifiers above them. The shift binds tighter
    // than the bar: '-' is 45 and Ctrl is 2, giving 45 + 131072 = 131117.
    SendScintilla(SCI_ASSIGNCMDKEY, static_cast<unsigned long>('-' | SCMOD_CTRL << 16), static_cast<long>(SCI_ZOOMOUT));
    // Only text changes are of interest; style changes would notify per line.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT));
}

// The function takes the pointer as its first argument and the pointer stands for this one editor,
// so a link must not be used after the widget is gone.
EditorLink CodeStyleEdit::link() const
{
    auto self = const_cast<CodeStyleEdit *>(this);
    EditorLink link;
    link.function = reinterpret_cast<EditorLink::DirectFunction>(self->SendScintilla(SCI_GETDIRECTFUNCTION));
    link.pointer = static_cast<intptr_t>(self->SendScintilla(SCI_GETDIRECTPOINTER));
    return link;
}

QString CodeStyleEdit::folded(const QString &text) const
{
    std::string utf8 = text.toStdString();
    // When fold returns false the same string comes back, so the equality tests in the event
    // handlers pass and the original event goes on.
    return folder_.fold(utf8) ? QString::fromStdString(utf8) : text;
}

void CodeStyleEdit::pasteText(const QByteArray &utf8)
{
    QMimeData data;
    data.setText(QString::fromUtf8(utf8));
    bool rectangular = false;
    QByteArray text = fromMimeData(&data, rectangular);
    // The target takes the selection's bounds; with nothing selected it is empty at the caret, and
    // the replacement is a plain insertion.
    SendScintilla(SCI_TARGETFROMSELECTION);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    // Replacing the target does not place the caret. The target now spans the new text, so its end
    // is where a paste would leave it.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(SendScintilla(SCI_GETTARGETEND)));
}

void CodeStyleEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();                 // the window closes on Esc
        return;
    }
    QString text = folded(event->text());
    // Receivers answer through this local variable during the emit, so they must be connected
    // directly, not queued. Keys without text, such as the arrows, are not offered.
    bool handled = false;
    if (!text.isEmpty())
        emit typing(text.toUtf8(), &handled);
    if (handled) {
        event->accept();
        return;
    }
    if (text == event->text()) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    // A QKeyEvent's text cannot be changed, so a second event carries the folded text with the
    // same key, modifiers and repeat state.
    QKeyEvent ascii(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
                    event->count());
    QsciScintilla::keyPressEvent(&ascii);
    // Qt reads acceptance from the event it delivered, so the copy's answer is carried back.
    event->setAccepted(ascii.isAccepted());
}

// The composition shown before a commit is the input method's own text:
// the window is told while one is shown, so nothing rewrites it.
void CodeStyleEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Reported on a change only, and before the base class acts: a commit that ends a composition
    // has already sent false when its text goes in.
    bool composing = !event->preeditString().isEmpty();
    if (composing != composing_) {
        composing_ = composing;
        emit composingChanged(composing);
    }
    QString commit = folded(event->commitString());
    if (commit == event->commitString()) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    // The composition text and replacement range pass through as they came; only the commit is
    // folded.
    QInputMethodEvent ascii(event->preeditString(), event->attributes());
    ascii.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&ascii);
}

QByteArray CodeStyleEdit::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    std::string text = QsciScintilla::fromMimeData(source, rectangular).toStdString();
    folder_.fold(text);
    return QByteArray::fromStdString(text);
}

} // namespace lanque

namespace lanque {

void CodeStyleEdit::resizeEvent(QResizeEvent *event)
{
    // The base class takes in the new size first, so receivers of resized() find the editor
    // already adjusted.
    QsciScintilla::resizeEvent(event);
    emit resized();
}

} // namespace lanque
