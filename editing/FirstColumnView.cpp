#include "FirstColumnView.h"

#include "SciMessages.h"

namespace lanque {

namespace {

enum : unsigned { ScrollCaret = 2169, SetXOffset = 2397, GetXOffset = 2398 };

} // namespace

void FirstColumnView::notifyModified(int modificationType)
{
    if (modificationType & (sci::PerformedUndo | sci::PerformedRedo))
        pending_ = true;
}

void FirstColumnView::update()
{
    if (!pending_)
        return;
    pending_ = false;
    showFirstColumn();
}

// Scrolled fully left, then as far right as the caret needs, if it does.
void FirstColumnView::showFirstColumn()
{
    if (!editor_.valid() || editor_.send(GetXOffset) == 0)
        return;
    editor_.send(SetXOffset, 0);
    editor_.send(ScrollCaret);
}

} // namespace lanque
