#!/usr/bin/env bash
# The window at 150 % and 200 % scaling: Wine's LogPixels in the test
# prefix set to 144 and then 192, the window test's DPI case run in a fresh
# process each time (awareness is chosen once per process), LogPixels
# removed again afterwards.
set -u
tests=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
wine() { "$here/cmake/wine-run.sh" "$@"; }
key='HKCU\Control Panel\Desktop'
trap 'wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1' EXIT
status=0
for dpi in 144 192; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || { echo "FAIL: cannot set LogPixels"; exit 1; }
  LANQUE_TEST_DPI=$dpi wine "$tests" --gtest_filter='Win32Dpi.*' || { echo "FAIL: at $dpi DPI"; status=1; }
done
exit "$status"
