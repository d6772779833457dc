/*
 * Saves the edit box's text through a recovery store, which it owns, and restores it at start.
 * Text changes arm a single-shot timer that ends in saveNow, and the window's closing signal leads
 * to the same method. attach is the entry point: it opens the store, connects the closing signal
 * and restores the text before returning the keeper.
 */
#include "RecoveryKeeper.h"

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "DataDir.h"
#include "MainWindow.h"

#include <cstdio>

namespace lanque {

RecoveryKeeper::RecoveryKeeper(RecoveryStore store, CodeStyleEdit *edit, CodeColorizer &colorizer,
                               QObject *parent)
    : QObject(parent), store_(std::move(store)), edit_(edit), colorizer_(colorizer)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &RecoveryKeeper::saveNow);
    // Starting a running timer restarts it: changes at 0 and 1.5 seconds give one save, at 3.5.
    connect(edit_, &CodeStyleEdit::textModified, &quiet_, qOverload<>(&QTimer::start));
    if (!store_.movedAside().empty())
        std::fprintf(stderr, "lanque: the recovery file was unreadable; it was kept as %s\n",
                     store_.movedAside().c_str());
}

std::unique_ptr<RecoveryKeeper> RecoveryKeeper::attach(MainWindow &window, CodeColorizer &colorizer)
{
    DataDir dir = userDataDir();
    RecoveryStore store = dir.ok() ? RecoveryStore::open(dir.path) : RecoveryStore();
    if (!store.ok()) {
        std::fprintf(stderr, "lanque: your text will not be kept: %s\n", (dir.ok() ? store.error() : dir.error).c_str());
        return nullptr;
    }
    auto keeper = std::make_unique<RecoveryKeeper>(std::move(store), window.editBox(), colorizer);
    connect(&window, &MainWindow::aboutToClose, keeper.get(), &RecoveryKeeper::saveNow);
    keeper->restore();
    return keeper;
}

void RecoveryKeeper::restore()
{
    const std::string &text = store_.keptText();
    if (text.empty())
        return;
    edit_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    edit_->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, text.size(), text.data());
    colorizer_.ColorAll();
    // Done after the insertion, so that undo cannot remove the restored text.
    edit_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    edit_->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // The insertion itself counts as a change and arms the timer; stopping it avoids writing the
    // same text straight back.
    quiet_.stop();
}

bool RecoveryKeeper::saveNow()
{
    quiet_.stop();
    auto length = static_cast<size_t>(edit_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // Points into Scintilla's own buffer, so it must be used before the text changes again.
    auto bytes = reinterpret_cast<const char *>(edit_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    std::string error;
    if (store_.save(std::string_view(bytes, length), error))
        return true;
    std::fprintf(stderr, "lanque: cannot keep the text in %s: %s\n", store_.path().c_str(), error.c_str());
    return false;
}

} // namespace lanque
