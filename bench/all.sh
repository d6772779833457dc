#!/usr/bin/env bash
# Every speed figure in one run: the colouring in the Qt window against
# QScintilla's C++ lexer (paste, keystroke, bracket highlight, memory), the
# start-up against Geany and a bare Qt window, and the colouring in the
# Windows window under Wine against Lexilla's C++ lexer. Prints "name value"
# lines; each part's details go to standard error.
#   bench/all.sh [BUILD_DIR]    (LANQUE_BENCH_WINE=0 leaves Wine out)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"

"$build/bench/lanque_bench"
bash "$here/startup.sh" "$build"
if [ "${LANQUE_BENCH_WINE:-1}" != 0 ]; then
  bash "$here/windows.sh"
fi
