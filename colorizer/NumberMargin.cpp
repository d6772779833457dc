/*
 * Sizes the line-number margin by measuring a run of nines as long as the line count and adding
 * padding; fit() remembers digits and zoom, so a call with neither changed sends no width.
 */
#include "NumberMargin.h"

#include "SciMessages.h"

#include <algorithm>

namespace lanque {

namespace {

constexpr int kStyleLineNumber = 33;

int digitsOf(long long number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

void NumberMargin::Init(EditorLink editor, int dpi)
{
    editor_ = editor;
    dpi_ = std::max(dpi, 1);
    editor_.send(sci::SetMarginTypeN, 1, sci::MarginNumber);
    // A real count has at least one digit, so 0 keeps the fit below from returning early as
    // unchanged.
    digits_ = 0;
    fit();
}

int NumberMargin::scaled(int pixels) const
{
    return pixels * dpi_ / 96;
}

void NumberMargin::fit()
{
    if (!editor_.valid())
        return;
    int digits = std::max(2, digitsOf(editor_.send(sci::GetLineCount)));
    auto zoom = static_cast<int>(editor_.send(sci::GetZoom));
    if (digits == digits_ && zoom == zoom_)
        return;
    digits_ = digits;
    zoom_ = zoom;
    editor_.send(sci::SetMarginWidthN, 1, widthFor(digits));
}

// The widest digit string of that length in the margin's own style.
int NumberMargin::widthFor(int digits) const
{
    std::string nines(static_cast<size_t>(digits), '9');
    auto text = static_cast<int>(editor_.send(sci::TextWidth, kStyleLineNumber, reinterpret_cast<intptr_t>(nines.c_str())));
    // At 144 DPI the floor is 36 pixels and the padding 12.
    return std::max(scaled(kMinWidth), text + scaled(kPadding));
}

} // namespace lanque
