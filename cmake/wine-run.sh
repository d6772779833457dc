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
# The Wine server and Wine's own services are started here, detached from
# this program's output. Such a server lives on while any of the services
# does, some of which never end by themselves, so setting up the prefix
# (LANQUE_WINE_SETUP=1), which waits for the server to end, starts Wine the
# plain way instead.
if [ -z "${LANQUE_WINE_SETUP:-}" ] && wineserver -p 30 </dev/null >/dev/null 2>&1; then
  wineboot </dev/null >/dev/null 2>&1 || true
fi
# The program's output goes through files: a process Wine starts for it
# (a service, the desktop window's process) inherits its output and can
# outlive it, and a pipe would stay open until that process ended, holding
# whoever reads it (ctest, a test script) that long.
# Limitation: the output shows when the program has ended, not as it runs.
out=$(mktemp "${TMPDIR:-/tmp}/lanque-wine.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/lanque-wine.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit $status
