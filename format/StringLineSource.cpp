#include "StringLineSource.h"

namespace lanque {

StringLineSource::StringLineSource(const std::string &text)
    : in_(text), length_(static_cast<int>(text.size()))
{
}

// The characters up to the next CR or LF (left in `end`), or to the text's end.
std::string StringLineSource::readLine(char &end)
{
    std::string line;
    end = '\0';
    while (in_.get(end) && end != '\n' && end != '\r')
        line += end;
    return line;
}

std::string StringLineSource::nextLine(bool)
{
    char end;
    std::string line = readLine(end);
    if (!in_.eof())
        countLineEnd(end);
    return line;
}

// Takes the rest of the line end (LF after CR, or the odd CR after LF) and
// counts it.
void StringLineSource::countLineEnd(char end)
{
    int next = in_.peek();
    if (in_.eof()) {
        in_.clear();
        return;
    }
    bool pair = next == (end == '\r' ? '\n' : '\r');
    if (pair)
        in_.get();
    ++(pair ? crlf_ : end == '\r' ? cr_ : lf_);
}

const char *StringLineSource::outputLineEnd() const
{
    if (crlf_ >= lf_)
        return crlf_ >= cr_ ? "\r\n" : "\r";
    return lf_ >= cr_ ? "\n" : "\r";
}

std::string StringLineSource::peekNextLine()
{
    if (peekStart_ == 0)
        peekStart_ = in_.tellg();
    char end;
    std::string line = readLine(end);
    if (in_.eof())
        return line;
    int next = in_.peek();
    if (!in_.eof() && (next == '\n' || next == '\r') && next != end)
        in_.get();
    return line;
}

void StringLineSource::peekReset()
{
    in_.clear();
    in_.seekg(peekStart_);
    peekStart_ = 0;
}

} // namespace lanque
