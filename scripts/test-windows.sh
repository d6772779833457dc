#!/usr/bin/env bash
# Cross-builds for Windows (scripts/build-windows.sh) and runs the Windows
# test programs under Wine with code page 936. The Scintilla window test
# needs an X display for Wine, so the run happens under a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
cd build-win
# Wine's server and services are started before the tests start side by
# side (see cmake/wine-run.sh).
status=0
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
  bash -c '../cmake/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
           exec ctest --output-on-failure -j 2 "$@"' ctest "$@" || status=$?
# Leave no Wine server behind for the next run, whatever the tests said.
WINEPREFIX="$PWD/wine" wineserver -k 2>/dev/null || true
exit $status
