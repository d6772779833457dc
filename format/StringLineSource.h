#pragma once

#include <astyle.h>

#include <sstream>
#include <string>

namespace lanque {

// A text in memory as the library's formatter reads it: line by line, with
// look-ahead, counting the line ends it meets so the output takes the most
// common one (CR LF on a tie), as the library's own stream reader does.
class StringLineSource : public astyle::ASSourceIterator {
public:
    explicit StringLineSource(const std::string &text);

    std::streamoff getPeekStart() const override { return peekStart_; }
    int getStreamLength() const override { return length_; }
    bool hasMoreLines() const override { return !in_.eof(); }
    std::string nextLine(bool emptyLineWasDeleted = false) override;
    std::string peekNextLine() override;
    void peekReset() override;
    std::streamoff tellg() override { return in_.tellg(); }

    // The line end to write between output lines.
    const char *outputLineEnd() const;

private:
    std::string readLine(char &end);
    void countLineEnd(char end);

    std::istringstream in_;
    int length_;
    std::streamoff peekStart_ = 0;
    int crlf_ = 0;
    int lf_ = 0;
    int cr_ = 0;
};

} // namespace lanque
