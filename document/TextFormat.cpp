#include "TextFormat.h"

#include "CodePage.h"

namespace lanque {

std::string_view lineEndBytes(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
    }
    return "\r\n";
}

TextFormat TextFormat::forNewText()
{
    TextFormat format;
#ifdef _WIN32
    format.encoding = CodePage::ansi().isUtf8() ? std::string(kUtf8) : CodePage::ansi().name();
#endif
    return format;
}

} // namespace lanque
