#!/usr/bin/env bash
# lanque.exe --compile FILE under Wine, as on Linux: the problem rows on
# standard output (the system's code page when redirected), exit 0 when a
# program was built, 1 when not, 2 when the file cannot be read or there is
# no g++ (the stand-in, the MinGW cross-compiler, is found through WINEPATH).
set -u
exe=$1 fixtures=$2 fakeGcc=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
check() {   # check PATH-FOR-WINE FILE: runs it, leaving out.txt and err.txt in UTF-8
  WINEPATH=$1 "$here/cmake/wine-run.sh" "$exe" --compile "Z:$2" >"$work/out" 2>"$work/err"
  code=$?
  iconv -f GBK -t UTF-8 "$work/out" >"$work/out.txt"
  iconv -f GBK -t UTF-8 "$work/err" >"$work/err.txt"
}
gcc="Z:${fakeGcc//\//\\}"
cp "$fixtures/gbk_columns.cpp" "$work/"
printf 'int main() { return 0; }\r\n' >"$work/good.cpp"
# A GBK source with a tab and Chinese before the places: UTF-8 columns.
check "$gcc" "$work/gbk_columns.cpp"
[ "$code" = 1 ] || fail "a failed compile gives exit $code"
grep -q "^5:27: 错误: expected ';'" "$work/out.txt" || fail "no row at 5:27: $(cat "$work/out.txt")"
grep -q "^6:36: 错误:" "$work/out.txt" || fail "no row at 6:36: $(cat "$work/out.txt")"
check "$gcc" "$work/good.cpp"
[ "$code" = 0 ] || fail "a good program gives exit $code: $(cat "$work/out.txt" "$work/err.txt")"
[ -s "$work/out.txt" ] && fail "a good program prints rows: $(cat "$work/out.txt")"
check "$gcc" "$work/missing.cpp"
[ "$code" = 2 ] || fail "a missing file gives exit $code"
grep -q "无法读取" "$work/err.txt" || fail "no reason for a missing file: $(cat "$work/err.txt")"
check "" "$work/good.cpp"
[ "$code" = 2 ] || fail "no compiler gives exit $code"
grep -q "关于 → 安装环境" "$work/err.txt" || fail "no word of 安装环境: $(cat "$work/err.txt")"
[ "$status" = 0 ] && echo "--compile prints the rows and exits as on Linux"
exit "$status"
