#pragma once

#include <windows.h>

namespace lanque {

// Sizes for the screen a window is on. The program is per-monitor DPI aware
// (its manifest): sizes are given as at 96 DPI (100 %) and scaled here.
namespace dpi {

inline constexpr UINT kBase = 96;

// The window's DPI (GetDpiForWindow, Windows 10 1607 and later), else the
// screen's (older systems, or before the window exists: window null).
UINT of(HWND window);
inline int scaled(int pixelsAt96, UINT dpi)
{
    return MulDiv(pixelsAt96, static_cast<int>(dpi), static_cast<int>(kBase));
}
// The message font of the system at the DPI (the caller deletes it).
HFONT messageFont(UINT dpi);

} // namespace dpi

} // namespace lanque
