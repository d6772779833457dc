#!/usr/bin/env bash
# The zip scripts/build-windows.sh packs for a student: the editor, a sample
# set.ini, a README.txt and the user guide, and an editor that needs no DLL beyond
# Windows' own.
set -u
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
[ -f "$zip" ] || { echo "FAIL: no $zip (made by scripts/build-windows.sh)"; exit 1; }
unzip -q "$zip" -d "$work" || fail "cannot unpack $zip"
for name in lanque.exe set.ini README.txt user-guide.txt; do
  [ -s "$work/lanque/$name" ] || fail "lanque/$name is missing"
done
# Windows' own DLLs only; the C and C++ runtimes are linked in.
allowed=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll comdlg32.dll comctl32.dll ws2_32.dll "
while read -r dll; do
  case "$allowed" in *" ${dll,,} "*) ;; *) fail "lanque.exe needs $dll" ;; esac
done < <(x86_64-w64-mingw32-objdump -p "$work/lanque/lanque.exe" | sed -n 's/^\s*DLL Name: //p')
x86_64-w64-mingw32-objdump -h "$work/lanque/lanque.exe" | grep -q "debug_info" && fail "lanque.exe keeps its debug information"
# Its resources: the icon, the manifest (DPI awareness per monitor, the
# common controls 6, Windows 10/11) and the version information.
resources=$(x86_64-w64-mingw32-objdump -p "$work/lanque/lanque.exe" | sed -n '/Resource Directory/,$p')
# The type table's entries (ICON 3, GROUP_ICON 14, VERSION 16, MANIFEST 24).
for type in "0x000003 ICON" "0x00000e GROUP_ICON" "0x000010 VERSION" "0x000018 MANIFEST"; do
  grep -Eq "^[0-9a-f]{3}   Entry: ID: ${type% *}," <<<"$resources" || fail "lanque.exe has no ${type#* } resource"
done
for part in "PerMonitorV2" "Microsoft.Windows.Common-Controls" "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"; do
  grep -aq "$part" "$work/lanque/lanque.exe" || fail "the manifest lacks $part"
done
version=$(sed -n 's/^project(lanque .*VERSION \([0-9.]*\)).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
strings -el -n 3 "$work/lanque/lanque.exe" | grep -qx "$version" || fail "no version $version in the version information"
wrestool -x -t 14 "$work/lanque/lanque.exe" >"$work/lanque.ico" 2>/dev/null
for size in 16 32 48 256; do
  icotool -l "$work/lanque.ico" 2>/dev/null | grep -q -- "--width=$size --height=$size" || fail "the icon has no $size px image"
done
# set.ini: UTF-16 with its byte-order mark, the default font named in it.
[ "$(head -c 2 "$work/lanque/set.ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "set.ini is not UTF-16 LE"
iconv -f UTF-16 -t UTF-8 "$work/lanque/set.ini" | grep -q "^font=黑体" || fail "set.ini names no font"
grep -q "安装环境" "$work/lanque/README.txt" || fail "README.txt does not say how to install the compiler"
for name in README.txt user-guide.txt; do
  grep -q $'\r$' "$work/lanque/$name" || fail "$name has no CR LF line ends"
done
grep -q "user-guide.txt" "$work/lanque/README.txt" || fail "README.txt does not point to the user guide"
for part in "检查运行”（Ctrl+F9）" "运行样例”（F6）" "样例" "调试" "F5 开始调试" "F10 单步跳过" "F1 打开"; do
  grep -qF "$part" "$work/lanque/README.txt" || fail "README.txt does not mention $part"
done
[ "$status" = 0 ] && echo "the package holds the editor, set.ini, README.txt and the user guide"
exit "$status"
