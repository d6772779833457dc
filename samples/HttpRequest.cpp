#include "HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace lanque {

namespace {

constexpr size_t kMaxHeader = 64u << 10;

HttpRequest refused(int status) { return {HttpRequest::Refused, status, {}}; }

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// The Content-Length header's value; nothing when absent, -1 when not a number.
std::optional<long long> contentLength(std::string_view header)
{
    std::string text = lowered(header);
    size_t at = text.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return std::nullopt;
    size_t start = text.find_first_not_of(" \t", at + 17);
    size_t end = text.find("\r\n", start);
    std::string value = text.substr(start, end - start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.pop_back();
    if (value.empty() || value.size() > 12 || !std::all_of(value.begin(), value.end(), ::isdigit))
        return -1;
    return std::stoll(value);
}

} // namespace

HttpRequest readHttpRequest(std::string_view received)
{
    size_t headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos)
        return received.size() > kMaxHeader ? refused(431) : HttpRequest{};
    std::string_view header = received.substr(0, headerEnd + 2);
    if (!header.starts_with("POST "))
        return refused(405);
    std::optional<long long> length = contentLength(header);
    if (!length)
        return refused(411);
    if (*length < 0)
        return refused(400);
    if (static_cast<unsigned long long>(*length) > kMaxRequestBody)
        return refused(413);
    std::string_view body = received.substr(headerEnd + 4);
    if (body.size() < static_cast<size_t>(*length))
        return {};
    return {HttpRequest::Complete, 200, std::string(body.substr(0, static_cast<size_t>(*length)))};
}

std::string httpResponse(int status)
{
    const char *reason = status == 200 ? "OK" : status == 413 ? "Payload Too Large" : "Bad Request";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

} // namespace lanque
