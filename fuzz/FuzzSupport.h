#pragma once

#include "CodePage.h"

#include <string>
#include <string_view>

namespace lanque::fuzz {

// Stops the run with a message when a property of the code under test fails,
// so the fuzzer keeps the input that broke it.
void expect(bool holds, const char *property);
// The same for two texts that should be equal; both are shown when not.
void expectSame(std::string_view actual, std::string_view expected, const char *property);

// Number of characters by the code page's lead-byte rule.
size_t countCharacters(std::string_view text, const CodePage &page);

// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool isValidUtf8(std::string_view text);

// Whether charLength splits this page's text into its real characters.
// Limitation: it applies GBK's double-byte rule to every page but UTF-8, so
// counts are only compared for UTF-8 and GBK.
bool countsByLeadByte(const CodePage &page);

// The code pages the targets try, chosen by one input byte.
const CodePage &pickCodePage(unsigned char choice);

// A fresh private folder (with a trailing slash) for one process's files,
// emptied again by clearFolder.
const std::string &scratchFolder();
void clearFolder(const std::string &folder);
// Replaces the file's bytes with these.
void writeFile(const std::string &path, std::string_view bytes);

} // namespace lanque::fuzz
