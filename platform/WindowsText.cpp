/*
 * Converts strings between the ANSI code page, UTF-8 and the system's UTF-16, and turns system
 * error codes into text. The ANSI pair calls the Windows converters twice, first to measure and
 * then to fill; the UTF-8 pair goes through CodePage instead. Error messages are fetched as UTF-16
 * and leave through the ANSI conversion.
 */
#include "WindowsText.h"

#include "CodePage.h"

#include <windows.h>

namespace lanque::windows {

std::wstring wideFromAnsi(const std::string &text)
{
    int size = static_cast<int>(text.size());
    // Size 0 is kept from the call, which treats it as an error. An explicit size also carries
    // embedded NULs through and adds no terminator.
    int length = size ? MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0) : 0;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string ansiFromWide(const std::wstring &text)
{
    int size = static_cast<int>(text.size());
    int length = size ? WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr) : 0;
    std::string ansi(static_cast<size_t>(length), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

std::wstring wideFromUtf8(const std::string &text)
{
    std::u16string units = CodePage::utf8().toUtf16(text);
    // wchar_t is 16 bits on Windows, so copying unit by unit keeps surrogate pairs whole.
    return std::wstring(units.begin(), units.end());
}

std::string utf8FromWide(const std::wstring &text)
{
    return CodePage::utf8().fromUtf16(std::u16string(text.begin(), text.end()));
}

std::string errorText(unsigned long code)
{
    wchar_t *buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring message = length ? std::wstring(buffer, length) : L"error " + std::to_wstring(code);
    // The system allocated this buffer; after a failed call it is still null, which LocalFree
    // accepts.
    LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return ansiFromWide(message);
}

std::string lastErrorText()
{
    return errorText(GetLastError());
}

} // namespace lanque::windows
