#include "OpenedTextFold.h"

#include "CodePunctuation.h"

namespace lanque {

std::optional<std::string> foldOpenedText(std::string_view utf8)
{
    return foldPunctuationInCode(utf8);
}

} // namespace lanque
