/*
 * Decides from the bytes received so far whether an HTTP request is unfinished, complete or
 * refused, and builds the reply. readHttpRequest keeps no state: it parses from the first byte at
 * each call, so it must be handed everything received, not just the newest piece. The header block
 * is lowered once and checked for method, media type, origin and length before the body is looked
 * at, so a refusal need not wait for the body.
 */
#include "HttpRequest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace lanque {

namespace {

constexpr size_t kMaxHeader = 64u << 10;

// The origins a browser gives an extension's own requests.
constexpr std::array<std::string_view, 3> kExtensionOrigins = {"chrome-extension://", "moz-extension://",
                                                               "safari-web-extension://"};

HttpRequest refused(int status) { return {HttpRequest::Refused, status, {}}; }

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// A header's value without the spaces around it, from the lowered header
// block (which starts with the request line and ends with CR LF). Nothing
// when absent; a header given twice reads as `twice`.
struct HeaderValue {
    bool present = false;
    bool twice = false;
    std::string value;
};

HeaderValue headerValue(const std::string &header, std::string_view name)
{
    // The leading CR LF ties the match to the start of a line, so a name inside another header's
    // value is not found. The block is already lowered, so name must be lower case.
    std::string key = "\r\n" + std::string(name) + ":";
    size_t at = header.find(key);
    if (at == std::string::npos)
        return {};
    size_t start = std::min(header.find_first_not_of(" \t", at + key.size()), header.size());
    size_t end = header.find("\r\n", start);
    std::string value = header.substr(start, end - start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.pop_back();
    return {true, header.find(key, at + 1) != std::string::npos, value};
}

// The Content-Length header's value; nothing when absent, -1 when not a number.
std::optional<long long> contentLength(const std::string &header)
{
    HeaderValue length = headerValue(header, "content-length");
    if (!length.present)
        return std::nullopt;
    const std::string &value = length.value;
    // At most twelve digits fit a long long, so stoll cannot go out of range; asking for digits
    // alone turns away a sign.
    if (length.twice || value.empty() || value.size() > 12 || !std::all_of(value.begin(), value.end(), ::isdigit))
        return -1;
    return std::stoll(value);
}

// JSON alone: the media type before any parameter such as a charset.
bool isJson(const std::string &header)
{
    HeaderValue type = headerValue(header, "content-type");
    std::string media = type.value.substr(0, type.value.find(';'));
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t'))
        media.pop_back();
    return type.present && !type.twice && media == "application/json";
}

bool fromAllowedOrigin(const std::string &header)
{
    HeaderValue origin = headerValue(header, "origin");
    if (!origin.present)
        return true;
    return !origin.twice && std::any_of(kExtensionOrigins.begin(), kExtensionOrigins.end(), [&](std::string_view o) {
        return origin.value.size() > o.size() && origin.value.starts_with(o);
    });
}

// The status a header is refused with, 0 when it is taken.
int headerRefusal(const std::string &header)
{
    // A browser's preflight is an OPTIONS request, so it ends here with 405.
    if (!header.starts_with("post "))
        return 405;
    if (!isJson(header))
        return 415;
    if (!fromAllowedOrigin(header))
        return 403;
    return 0;
}

} // namespace

HttpRequest readHttpRequest(std::string_view received)
{
    size_t headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos)
        return received.size() > kMaxHeader ? refused(431) : HttpRequest{};
    if (headerEnd > kMaxHeader)
        return refused(431);
    // The extra 2 keep the CR LF of the last header line, which headerValue looks for as the end
    // of a value. The body is left as it came.
    std::string header = lowered(received.substr(0, headerEnd + 2));
    if (int status = headerRefusal(header))
        return refused(status);
    std::optional<long long> length = contentLength(header);
    if (!length)
        return refused(411);
    // Must come before the size check, where -1 cast to unsigned would be huge and give 413
    // instead of 400.
    if (*length < 0)
        return refused(400);
    if (static_cast<unsigned long long>(*length) > kMaxRequestBody)
        return refused(413);
    std::string_view body = received.substr(headerEnd + 4);
    // Still Incomplete: the caller asks again when more bytes are in.
    if (body.size() < static_cast<size_t>(*length))
        return {};
    // Bytes behind the stated length are left out of the body.
    return {HttpRequest::Complete, 200, std::string(body.substr(0, static_cast<size_t>(*length)))};
}

std::string httpResponse(int status)
{
    const char *reason = status == 200   ? "OK"
                         : status == 403 ? "Forbidden"
                         : status == 413 ? "Payload Too Large"
                         : status == 415 ? "Unsupported Media Type"
                                         : "Bad Request";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

} // namespace lanque
