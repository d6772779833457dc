#pragma once

#include "EditorLink.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lanque {
class BracketIndex;
}

namespace lanque::test {

// Edits of every kind a user makes, on a real editor, for checking what is
// kept up to date with them: typing-sized and multi-line insertions (with
// brackets, strings, comments, full-width marks and CR LF splits), multi-line
// deletions, pastes over a selection, undo and redo.
class BracketEdits {
public:
    explicit BracketEdits(EditorLink editor, unsigned seed = 1) : editor_(editor), random_(seed) {}

    // A document of `lines` lines of code with brackets in strings and comments.
    void fill(int lines);
    // One random edit; the colouring has not run on it yet.
    void editOnce();
    // Positions of the brackets styled as code.
    std::vector<int> codeBrackets() const;
    // The partner of the bracket at position by a plain scan of the whole
    // document: the reference.
    int scannedPartner(int position) const;

private:
    int anyPosition();
    int startOfChar(int position) const;
    int loneCr() const;
    int pick(int count);

    EditorLink editor_;
    std::mt19937 random_;
};

// Fills the editor with a document over several blocks of lines, then edits
// it at random, letting `settle` colour after each edit, and checks the
// index against the plain scan for a sample of the code brackets after each
// edit and for all of them after the last. The first difference, described;
// empty when there is none.
std::string partnerMismatchThroughEdits(EditorLink editor, BracketIndex &index, unsigned seed,
                                        const std::function<void()> &settle);

} // namespace lanque::test
