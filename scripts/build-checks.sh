#!/usr/bin/env bash
# Configures and builds the two checking builds the test command runs:
#   build-asan/  the whole project with AddressSanitizer (leak checking on)
#                and UndefinedBehaviorSanitizer, benchmarks left out;
#   build-fuzz/  the Qt-free core and its libFuzzer targets, built by clang.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
start=$SECONDS
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANQUE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
echo "lanque: build-asan/ took $((SECONDS - start)) s"
start=$SECONDS
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANQUE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
echo "lanque: build-fuzz/ took $((SECONDS - start)) s"
