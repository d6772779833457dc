#!/usr/bin/env bash
# 编译运行's console shows Chinese on a machine whose only console is xterm,
# reached as x-terminal-emulator, in a locale that is not UTF-8: the console
# is read back through xterm's own screen dump (print-immediate), and the
# font it was given has the Chinese characters.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"
command -v xterm >/dev/null || fail "xterm is not installed"
mkdir -p "$work/bin"
ln -s "$(command -v xterm)" "$work/bin/x-terminal-emulator"
export PATH="$work/bin:$PATH"
unset LANG LANGUAGE
export LC_ALL=C
# F12 in xterm writes its screen as text to $work/screen<time>.
cat > "$work/xterm.ad" <<AD
XTerm*printFileImmediate: $work/screen
XTerm*VT100.translations: #override <Key>F12: print-immediate()
AD
export XENVIRONMENT="$work/xterm.ad"

start_editor
xdotool type --delay 10 '#include <cstdio>'
xdotool key Return
xdotool type --delay 10 'int main() { puts("\u8bf7\u8f93\u5165"); }'
xdotool mousemove --window "$window" 97 10 click 1      # the menu 编译
sleep 0.5
xdotool mousemove --window "$window" 134 32 click 1     # its item 编译运行
status="$XDG_RUNTIME_DIR/lanque/test.status"
for _ in $(seq 300); do
  [ -s "$status" ] && break
  sleep 0.1
done
[ -s "$status" ] || fail "the program did not run"
sleep 0.5                                              # the end line follows the status
console=$(xdotool search --class xterm | tail -n 1)
[ -n "$console" ] || fail "no xterm console"
xdotool windowfocus --sync "$console" 2>/dev/null
xdotool key --window "$console" F12
for _ in $(seq 50); do
  ls "$work"/screen* >/dev/null 2>&1 && break
  sleep 0.1
done
# A wide character's second cell is dumped as U+FFFF.
shown=$(cat "$work"/screen* 2>/dev/null | sed 's/\xef\xbf\xbf//g')
echo "$shown"
grep -q '请输入' <<<"$shown" || fail "the program's Chinese is not readable in the console"
grep -q '程序已结束，用时 [0-9.]* 秒（含等待输入的时间），返回值 0' <<<"$shown" || fail "the end line is not readable in the console"
# The console's font has Chinese (else the characters are blanks).
args=$(ps -o args= -p "$(xdotool getwindowpid "$console")")
face=$(sed -n 's/.* -fa \(.*\) -fs .*/\1/p' <<<"$args")
[ -n "$face" ] || fail "xterm was given no font: $args"
[ -n "$(fc-list "$face:lang=zh-cn")" ] || fail "the console's font $face has no Chinese"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
wait_exit
echo "the console showed the program's Chinese and the end line"
