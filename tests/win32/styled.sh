#!/usr/bin/env bash
# lanque.exe --styled FILE under Wine prints the same runs as the Linux
# editor's golden files, with standard output redirected to a file. Files
# and output are in the system's code page (GBK).
set -u
exe=$1 golden=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in program fullwidth edge; do
  iconv -f UTF-8 -t GBK "$golden/$name.cpp" >"$work/$name.cpp"
  "$here/cmake/wine-run.sh" "$exe" --styled "Z:$work/$name.cpp" >"$work/$name.out" 2>"$work/$name.err"
  code=$?
  if [ "$code" != 0 ] || ! iconv -f GBK -t UTF-8 "$work/$name.out" | cmp -s - "$golden/$name.styled"; then
    echo "FAIL: $name (exit $code)"; iconv -f GBK -t UTF-8 "$work/$name.out" | diff - "$golden/$name.styled" | head
    status=1
  fi
done
"$here/cmake/wine-run.sh" "$exe" --styled "Z:$work/missing.cpp" >"$work/missing.out" 2>"$work/missing.err"
code=$?
[ "$code" = 2 ] || { echo "FAIL: a missing file gives exit $code"; status=1; }
grep -q "cannot read" "$work/missing.err" || { echo "FAIL: no reason on stderr: $(cat "$work/missing.err")"; status=1; }
[ "$status" = 0 ] && echo "styled runs match the golden files"
exit "$status"
