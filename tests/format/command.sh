#!/usr/bin/env bash
# lanque --format FILE without a display: the tidied text in the file's own
# encoding and line ends (default set.ini: tabs), and a Chinese reason with
# exit status 2 for a file that cannot be read.
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
status=0
for name in gbk crlf loops; do
  "$exe" --format "$here/$name.cpp" >"$work/$name.out" 2>"$work/$name.err"
  code=$?
  if [ "$code" != 0 ] || ! cmp -s "$work/$name.out" "$here/$name.tidied"; then
    echo "FAIL: $name (exit $code): $(cat "$work/$name.err")"; status=1
  fi
done
"$exe" --format "$work/missing.cpp" >"$work/missing.out" 2>"$work/missing.err"
code=$?
[ "$code" = 2 ] || { echo "FAIL: a missing file gives exit $code"; status=1; }
grep -q "找不到文件" "$work/missing.err" || { echo "FAIL: no reason on stderr: $(cat "$work/missing.err")"; status=1; }
[ -s "$work/missing.out" ] && { echo "FAIL: output for a missing file"; status=1; }
[ "$status" = 0 ] && echo "lanque --format prints the tidied files"
exit "$status"
