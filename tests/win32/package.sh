#!/usr/bin/env bash
# The zip scripts/build-windows.sh packs for a student: the editor, a sample
# set.ini and a README.txt, and an editor that needs no DLL beyond
# Windows' own.
set -u
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
[ -f "$zip" ] || { echo "FAIL: no $zip (made by scripts/build-windows.sh)"; exit 1; }
unzip -q "$zip" -d "$work" || fail "cannot unpack $zip"
for name in lanque.exe set.ini README.txt; do
  [ -s "$work/lanque/$name" ] || fail "lanque/$name is missing"
done
# Windows' own DLLs only; the C and C++ runtimes are linked in.
allowed=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll comdlg32.dll "
while read -r dll; do
  case "$allowed" in *" ${dll,,} "*) ;; *) fail "lanque.exe needs $dll" ;; esac
done < <(x86_64-w64-mingw32-objdump -p "$work/lanque/lanque.exe" | sed -n 's/^\s*DLL Name: //p')
x86_64-w64-mingw32-objdump -h "$work/lanque/lanque.exe" | grep -q "debug_info" && fail "lanque.exe keeps its debug information"
# set.ini: UTF-16 with its byte-order mark, the default font named in it.
[ "$(head -c 2 "$work/lanque/set.ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "set.ini is not UTF-16 LE"
iconv -f UTF-16 -t UTF-8 "$work/lanque/set.ini" | grep -q "^font=黑体" || fail "set.ini names no font"
grep -q "安装环境" "$work/lanque/README.txt" || fail "README.txt does not say how to install the compiler"
grep -q $'\r$' "$work/lanque/README.txt" || fail "README.txt has no CR LF line ends"
[ "$status" = 0 ] && echo "the package holds the editor, set.ini and README.txt"
exit "$status"
