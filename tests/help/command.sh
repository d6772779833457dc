#!/usr/bin/env bash
# lanque --help, -h and /? without a display: the usage on standard output,
# exit status 0, no window. Under Wine: command.sh EXE cmake/wine-run.sh.
set -u
exe=$1 runner=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
status=0
for option in --help -h '/?'; do
  if [ -n "$runner" ]; then   # a redirected Windows program writes the code page, GBK
    timeout 60 bash "$runner" "$exe" "$option" >"$work/out" 2>"$work/err"
    code=$?
    out=$(iconv -f GBK -t UTF-8 "$work/out")
  else
    timeout 60 "$exe" "$option" >"$work/out" 2>"$work/err"
    code=$?
    out=$(cat "$work/out")
  fi
  if [ "$code" != 0 ] || ! grep -q "用法：lanque" <<<"$out" || ! grep -q -- "--compile" <<<"$out"; then
    echo "FAIL: $option (exit $code): $(cat "$work/out" "$work/err")"; status=1
  fi
done
[ "$status" = 0 ] && echo "lanque --help prints the usage"
exit "$status"
