#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests need an
# X display, so the whole run happens under a private Xvfb server. Then the
# same for the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j 2 "$@"
cd .. && bash scripts/test-windows.sh "$@"
