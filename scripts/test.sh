#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build,
# the sanitizer build (ASan with leak checking, UBSan), each fuzz target over
# its seed corpus, then the Windows build under Wine, then the Debian package
# (lintian, and installed into a fresh Debian 12 root). Window tests need an X
# display, so the suites run under a private Xvfb server. Arguments go to
# every ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
bash scripts/build-checks.sh

suite() {   # folder, then the ctest arguments
  local folder=$1
  shift
  local start=$SECONDS status=0
  echo "lanque: tests in $folder/"
  (cd "$folder" && xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure -j 2 "$@") || status=$?
  echo "lanque: tests in $folder/ took $((SECONDS - start)) s"
  return $status
}

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
suite build "$@" || failed+=(build)
suite build-asan "$@" || failed+=(build-asan)
suite build-fuzz "$@" || failed+=(build-fuzz)
bash scripts/test-windows.sh "$@" || failed+=(build-win)
bash scripts/test-package.sh || failed+=(build-pkg)
if [ ${#failed[@]} -gt 0 ]; then
  echo "lanque: tests failed in ${failed[*]}" >&2
  exit 1
fi
