#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanque {

// Folds the full-width punctuation of a UTF-8 C++ text, as PunctuationFolder
// does, but only in code: string literals, character literals and comments
// keep theirs. A “ or ” in code becomes the " that opens or closes a string,
// so `printf(“你好，世界”);` keeps its ， inside the folded string. Gives the
// folded text, or nothing when there is nothing to fold (the text is then
// exactly as given). For a file just opened.
// Limitation: raw strings R"(…)" are read as ordinary strings, so a quote
// or backslash inside one can end them early; a line comment continued by
// a backslash ends at its line end.
std::optional<std::string> foldPunctuationInCode(std::string_view utf8);

} // namespace lanque
