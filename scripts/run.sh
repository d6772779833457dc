#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "lanque: no display to open the window on; start it under a virtual one with: xvfb-run -a build/qt/lanque" >&2
  exit 1
fi
exec build/qt/lanque "$@"
