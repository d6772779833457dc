#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info): the editor,
# its tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANQUE_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"
