/*
 * Maps each line-end kind to its bytes, with CR LF also the fallback after the switch.
 */
#include "TextFormat.h"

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
    return TextFormat();
}

} // namespace lanque
