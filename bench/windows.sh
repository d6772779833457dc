#!/usr/bin/env bash
# Colouring speed of the Windows window under Wine: ours against Lexilla's
# C++ lexer (bench/win32/WinColoringBench.cpp). Makes the Windows build with
# scripts/build-windows.sh, adds the bench to that build folder (Lexilla's
# sources come from the Scintilla sources the script fetched), and runs it
# with the test prefix (cmake/wine-run.sh) on a private Xvfb display.
# Prints "name value" lines; the milliseconds and the build's output go to
# standard error.
# Limitation: the build folder keeps LANQUE_WIN_BENCH on afterwards; the
# bench is outside its default build, so the tests still never build it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-win
cache=${LANQUE_WIN_CACHE:-$HOME/.cache/lanque-win}

# Lexilla's folder in the scite sources whose Scintilla the build links.
lexilla_dir() {
  local include version
  include=$(sed -n 's/^SCINTILLA_INCLUDE_DIR:PATH=//p' "$build/CMakeCache.txt")
  version=$(basename "$(dirname "$include")" | sed 's/^scintilla-//')
  echo "$cache/apt/src/scite_$version/lexilla"
}

bash scripts/build-windows.sh >&2
lexilla=$(lexilla_dir)
[ -f "$lexilla/lexers/LexCPP.cxx" ] || { echo "bench: no Lexilla sources in $lexilla" >&2; exit 1; }
cmake -S . -B "$build" -DLANQUE_WIN_BENCH=ON -DLANQUE_LEXILLA_DIR="$lexilla" >/dev/null
cmake --build "$build" --target lanque_win_bench -j2 >&2
cd "$build"
status=0
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ../cmake/wine-run.sh ./lanque_win_bench.exe </dev/null || status=$?
# Leave no Wine server behind.
WINEPREFIX="$build/wine" wineserver -k 2>/dev/null || true
exit $status
