#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lanque {

// The largest request body taken; a larger one is refused unread.
inline constexpr size_t kMaxRequestBody = 16u << 20;

// Reading one HTTP request from the bytes received so far: a POST with a
// Content-Length. Anything else is refused with the status to answer.
struct HttpRequest {
    enum State { Incomplete, Complete, Refused };

    State state = Incomplete;
    int status = 0;         // Refused: 400, 405, 411, 413 or 431
    std::string body;       // Complete: exactly Content-Length bytes
};

HttpRequest readHttpRequest(std::string_view received);

// The whole response for a status: status line, length, no body to speak of.
std::string httpResponse(int status);

} // namespace lanque
