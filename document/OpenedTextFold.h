#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// The text of an opened file (UTF-8) with the full-width punctuation of its
// code made ASCII (string and character literals and comments keep theirs);
// nothing when there is nothing to fold, so an untouched file saves as it was.
// The file flow applies it as one undo step of its own.
std::optional<std::string> foldOpenedText(std::string_view utf8);

} // namespace lanque
