#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// The text of an opened file (UTF-8) with its full-width punctuation made
// ASCII, as typing it would have; nothing when there is nothing to fold.
// The file flow applies it as one undo step of its own.
std::optional<std::string> foldOpenedText(std::string_view utf8);

} // namespace lanque
