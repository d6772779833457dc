#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lanque {

// The largest request body taken; a larger one is refused unread.
inline constexpr size_t kMaxRequestBody = 16u << 20;

// Reading one HTTP request from the bytes received so far: a POST of
// `Content-Type: application/json` with a Content-Length, sent by a browser
// extension or by no browser at all. Anything else is refused with the
// status to answer.
// Why these two checks: a web page can make a browser send a POST without
// asking first only with a form's types (text/plain and the like), so JSON
// alone keeps pages from sending one unasked, and a page that asks is told
// no (no answer here grants it). A browser names the sender of every POST
// in `Origin`; an extension's own is chrome-extension://, moz-extension://
// or safari-web-extension://, and anything else (a page, `null`) is refused.
// A request with no `Origin` came from no browser: a program of the user's,
// such as curl, which could write the case files itself anyway.
// Limitation: another user of the same machine can send a problem too; it
// only ever waits as an offer the user may decline, never replaces a text.
struct HttpRequest {
    enum State { Incomplete, Complete, Refused };

    State state = Incomplete;
    int status = 0;         // Refused: 400, 403, 405, 411, 413, 415 or 431
    std::string body;       // Complete: exactly Content-Length bytes
};

HttpRequest readHttpRequest(std::string_view received);

// The whole response for a status: status line, length, no body to speak of.
std::string httpResponse(int status);

} // namespace lanque
