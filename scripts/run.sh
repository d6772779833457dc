#!/usr/bin/env bash
# Installs what the editor needs when it is missing, builds the editor alone
# (not the tests, benchmarks or fuzz targets: scripts/test.sh builds those),
# and starts it. Arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh editor
# A build folder made here leaves the tests out; one scripts/build.sh made
# keeps them (building only the editor in it all the same).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANQUE_TESTS=OFF >/dev/null
else
  cmake -S . -B build >/dev/null
fi
cmake --build build -j "$(nproc)" --target lanque
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "lanque: no display to open the window on; start it under a virtual one with: xvfb-run -a build/qt/lanque" >&2
  exit 1
fi
exec build/qt/lanque "$@"
