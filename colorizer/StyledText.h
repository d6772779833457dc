#pragma once

#include "CodePage.h"
#include "EditorLink.h"

#include <string>

namespace lanque {

// Writes every line of the editor's document, line end excluded, as runs of
// one style: "{N}" and the run's text, "{" in the text doubled. Characters
// nobody styled show as {0}. Lines end in "\n"; the text is converted from
// the document's UTF-8 to `out`.
std::string describeStyledLines(const EditorLink &editor, const CodePage &out);

} // namespace lanque
