#!/usr/bin/env bash
# Runs a Windows program under Wine the way the Windows tests expect: the
# private prefix and locale that scripts/build-windows.sh made in build-win/,
# code page 936 (from LANG=zh_CN.UTF-8), no Wine debug output, and no
# debugger started for a program that crashes: Windows ends it with its
# exception code, where Wine's debugger would hold it (and the test's output
# pipe) open.
set -euo pipefail
build="${LANQUE_WIN_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-win}"
export WINEPREFIX="$build/wine"
export LOCPATH="$build/locale"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The Wine server, Wine's own services and, with a display, the desktop
# window's process are started here, detached from this program's output:
# the first Wine program (the first window) would otherwise start them
# holding the test's output pipe, and ctest would wait for that test until
# the server ended. Such a server lives on while any of the services does,
# some of which never end by themselves, so setting up the prefix
# (LANQUE_WINE_SETUP=1), which waits for the server to end, starts Wine the
# plain way instead.
if [ -z "${LANQUE_WINE_SETUP:-}" ] && wineserver -p 30 </dev/null >/dev/null 2>&1; then
  wineboot </dev/null >/dev/null 2>&1 || true
  if [ -n "${DISPLAY:-}" ]; then   # rundll32 makes a window, so the desktop starts
    wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  fi
fi
exec wine "$@"
