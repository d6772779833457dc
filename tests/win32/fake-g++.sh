#!/bin/sh
# Stand-in for g++ under Wine: the MinGW cross-compiler, with the Windows
# paths it is given turned into Unix ones and back again in its messages
# (which go out in the system's code page, GBK, as a Windows g++'s would).
# The compile script sets LC_ALL=C; Wine needs the UTF-8 locale to name
# files with Chinese in them.
unixPath() {
  LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 /usr/bin/winepath -u "$1" 2>/dev/null
}
# A text taken literally by sed, in a pattern (with |) or a replacement.
literal() {
  printf '%s' "$1" | sed 's/[]\\|&.*^$[]/\\&/g'
}
n=$#
script=""
for word in "$@"; do
  case "$word" in
    [A-Za-z]:\\*)
      unix=$(unixPath "$word")
      script="$script;s|$(literal "$unix")|$(literal "$word")|g"
      word=$unix ;;
  esac
  set -- "$@" "$word"
done
shift "$n"
out=$(/usr/bin/x86_64-w64-mingw32-g++-posix -static "$@" 2>&1)
code=$?
[ -n "$out" ] && printf '%s\n' "$out" | sed "${script#;}" | iconv -f UTF-8 -t GBK
exit "$code"
