#pragma once

#include "EditorLines.h"
#include "EditorLink.h"

#include <array>
#include <vector>

namespace lanque {

// Finds the partner of a code bracket in time independent of the distance
// to it. For each line and each kind of bracket ( ) [ ] { } it keeps how
// the line's code brackets change the depth, and the same for blocks of
// lines; a search scans two lines and steps over the others by those
// figures. Brackets styled as string or comment do not count.
// It learns of edits through notifyModified and reads a changed line's
// text and styles again only when a search reaches it.
// Assumes the colouring has styled every changed line before a search.
class BracketIndex {
public:
    explicit BracketIndex(const EditorLink &editor) : editor_(editor), lines_(editor) {}

    // The editor's SCN_MODIFIED, as the colouring gets it.
    void notifyModified(int position, int modificationType, int linesAdded, int length);
    // Forgets everything: every line is read again when needed.
    void reset();
    // The partner of the code bracket at position, -1 when it has none.
    int findPartner(int position);

    // How the code brackets of one kind in a run of text change the depth:
    // by `sum` in all, reaching `low` (at most 0) at the lowest on the way.
    struct Depth {
        int sum = 0;
        int low = 0;
    };
    using Depths = std::array<Depth, 3>;

private:
    // A search under way: the kind sought, its direction and the depth left.
    struct Walk {
        int kind;
        bool forward;
        int depth;
    };

    void build();
    void insertLines(int line, int count);
    void removeLines(int line, int count);
    void markLine(int line);
    void syncLineCount();
    const Depths &lineDepths(int line);
    const Depths &blockDepths(int block);
    Depths readLine(int line) const;
    int scanLine(int line, int from, Walk &walk) const;
    bool reachedIn(const Depths &depths, Walk &walk) const;
    int lineReachedInBlock(int block, Walk &walk);
    int lineReachedAfter(int line, Walk &walk);
    int lineReachedBefore(int line, Walk &walk);

    const EditorLink &editor_;
    EditorLines lines_;
    std::vector<Depths> lineDepths_;
    std::vector<char> lineStale_;
    std::vector<Depths> blockDepths_;
    std::vector<char> blockStale_;
};

} // namespace lanque
