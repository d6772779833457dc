#!/usr/bin/env bash
# lanque.exe --format FILE under Wine, standard output redirected to a file:
# the tidied text in the file's own bytes (GBK, CR LF) as the golden files
# have it, and exit status 2 with a reason for a missing file. A build
# without the Artistic Style library ("without") refuses with a reason.
set -u
exe=$1 golden=$2 library=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in gbk crlf; do
  cp "$golden/$name.cpp" "$work/$name.cpp"
  "$here/cmake/wine-run.sh" "$exe" --format "Z:$work/$name.cpp" >"$work/$name.out" 2>"$work/$name.err"
  code=$?
  if [ "$library" = without ]; then
    [ "$code" = 2 ] && iconv -f GBK -t UTF-8 "$work/$name.err" | grep -q "Artistic Style" ||
      { echo "FAIL: $name without the library: exit $code, $(cat "$work/$name.err")"; status=1; }
  elif [ "$code" != 0 ] || ! cmp -s "$work/$name.out" "$golden/$name.tidied"; then
    echo "FAIL: $name (exit $code)"; status=1
  fi
done
"$here/cmake/wine-run.sh" "$exe" --format "Z:$work/missing.cpp" >"$work/missing.out" 2>"$work/missing.err"
code=$?
[ "$code" = 2 ] || { echo "FAIL: a missing file gives exit $code"; status=1; }
iconv -f GBK -t UTF-8 "$work/missing.err" | grep -q "missing.cpp" ||
  { echo "FAIL: no reason on stderr: $(cat "$work/missing.err")"; status=1; }
[ "$status" = 0 ] && echo "lanque.exe --format prints the tidied files"
exit "$status"
