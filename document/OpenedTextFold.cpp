#include "OpenedTextFold.h"

#include "PunctuationFolder.h"

namespace lanque {

std::optional<std::string> foldOpenedText(std::string_view utf8)
{
    std::string folded(utf8);
    if (!PunctuationFolder(CodePage::utf8()).fold(folded))
        return std::nullopt;
    return folded;
}

} // namespace lanque
