#include "DirtyLines.h"

#include <gtest/gtest.h>

using namespace lanque;

namespace {

std::pair<int, int> take(DirtyLines &dirty)
{
    auto range = dirty.take();
    return {range.first, range.last};
}

TEST(DirtyLines, OneEditMarksItsLines)
{
    DirtyLines dirty;
    EXPECT_TRUE(dirty.empty());
    dirty.markChanged(7, 0, false);
    EXPECT_EQ(take(dirty), std::make_pair(7, 7));
    EXPECT_TRUE(dirty.empty());
    dirty.markChanged(3, 2, false);   // a paste of two line breaks into line 3
    EXPECT_EQ(take(dirty), std::make_pair(3, 5));
}

TEST(DirtyLines, MarkedLinesFollowInsertionsAndDeletionsAbove)
{
    DirtyLines dirty;
    dirty.markChanged(10, 0, false);
    dirty.markChanged(2, 3, false);     // three lines inserted above: line 10 is now 13
    EXPECT_EQ(take(dirty), std::make_pair(2, 13));

    dirty.markChanged(10, 0, false);
    dirty.markChanged(2, -3, false);    // lines 3-5 removed: line 10 is now 7
    EXPECT_EQ(take(dirty), std::make_pair(2, 7));

    dirty.markChanged(4, 0, false);
    dirty.markChanged(2, -5, false);    // line 4 itself merged into line 2
    EXPECT_EQ(take(dirty), std::make_pair(2, 2));

    dirty.markChanged(3, 0, false);
    dirty.markChanged(2, 1, false);     // a line break typed on the line just above
    EXPECT_EQ(take(dirty), std::make_pair(2, 4));
}

TEST(DirtyLines, UndoOrRedoAnywhereInTheRangeIsRemembered)
{
    DirtyLines dirty;
    dirty.markChanged(1, 0, false);
    dirty.markChanged(4, 0, true);
    auto range = dirty.take();
    EXPECT_TRUE(range.fromUndoRedo);
    dirty.markChanged(1, 0, false);
    EXPECT_FALSE(dirty.take().fromUndoRedo);
}

TEST(DirtyLines, MarkAllCoversTheDocument)
{
    DirtyLines dirty;
    dirty.markAll(50);
    EXPECT_EQ(take(dirty), std::make_pair(0, 49));
}

} // namespace
