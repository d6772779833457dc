/*
 * Finds a window's DPI and makes the message font for a DPI, preferring the per-window system
 * functions. Each is looked up by name once and kept in a static; where it is missing or fails,
 * the code falls back to the screen's DPI or a stock font.
 */
#include "DpiScale.h"

namespace lanque::dpi {

namespace {

// Found at run time: the program also starts on systems without it.
template <typename F> F user32Function(const char *name)
{
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

UINT of(HWND window)
{
    static const auto forWindow = user32Function<UINT(WINAPI *)(HWND)>("GetDpiForWindow");
    UINT dpi = window && forWindow ? forWindow(window) : 0;
    if (dpi > 0)
        return dpi;
    HDC screen = GetDC(nullptr);
    dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBase;
}

HFONT messageFont(UINT dpi)
{
    static const auto forDpi = user32Function<BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT)>(
        "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // The height is scaled with its sign kept: -12 at 144 DPI becomes -18.
    font.lfHeight = scaled(font.lfHeight, dpi);
    return CreateFontIndirectW(&font);
}

} // namespace lanque::dpi
