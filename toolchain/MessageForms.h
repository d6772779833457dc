#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lanque {

// One form of message g++ prints (the C++ front end, the preprocessor, the
// linker, the driver) in the C locale: a PCRE2 pattern the whole message
// must match, and its Chinese rendering, where $1…$9 stand for the
// pattern's groups: the quoted names, types and tokens, kept as g++ wrote
// them.
struct MessageForm {
    const char *pattern;
    const char *chinese;
};

// The table, most specific forms first; the first whose pattern matches
// gives the rendering.
std::span<const MessageForm> messageForms();

// The message in Chinese, without g++'s ` {aka 'T'}` spellings. A trailing `[-Wflag]` or `[-fpermissive]` is
// kept as it is, and a trailing `; did you mean 'X'?` becomes a question
// of its own. A message of no known form is returned as it is.
std::string chineseMessage(std::string_view english);

} // namespace lanque
