/*
 * Builds the side-by-side detail of one sample from its verdict and spells out invisible
 * characters in a single line, in two free functions that share no state.
 */
#include "CaseDetail.h"

#include "DifferenceKinds.h"
#include "Utf8Text.h"

namespace lanque {

CaseDetail caseDetail(const SampleCase &sample, const std::optional<CaseVerdict> &verdict)
{
    CaseDetail detail;
    if (!verdict)
        return detail;
    detail.explanation = verdict->explanation;
    detail.lines = sideBySide(sample.expected, verdict->output);
    for (size_t i = 0; i < detail.lines.size() && detail.firstDifference < 0; ++i) {
        if (detail.lines[i].differs)
            detail.firstDifference = static_cast<int>(i);
    }
    return detail;
}

std::string shownLine(const std::string &line)
{
    std::string shown;
    // Bytes that do not decode get an empty name and so are copied through as they are; only valid
    // characters can be replaced by a name.
    for (size_t at = 0; at < line.size();) {
        utf8::Decoded decoded = utf8::decodeAt(line, at);
        std::string_view name = decoded.valid ? invisibleName(decoded.code) : std::string_view();
        if (name.empty())
            shown.append(line, at, decoded.length);
        else
            shown += "（" + std::string(name) + "）";
        at += decoded.length;
    }
    return shown;
}

} // namespace lanque
