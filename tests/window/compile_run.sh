#!/usr/bin/env bash
# "编译运行" in the real window: a console (xterm) opens, the program is
# compiled and run, and the editor keeps taking input meanwhile.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"
command -v xterm >/dev/null || fail "xterm is not installed"
marker="$work/ran.txt"
go="$work/go"        # the program runs until this file appears (at most 30 s)
done_="$work/done"   # and leaves this one when it ends

start_editor
xdotool type --delay 10 "#include <fstream>"
xdotool key Return
xdotool type --delay 10 "#include <unistd.h>"
xdotool key Return
xdotool type --delay 10 "int main() { std::ofstream(\"$marker\") << \"ran\"; for (int i = 0; i < 300 && access(\"$go\", 0); ++i) usleep(100000); std::ofstream(\"$done_\"); }"
xdotool mousemove --window "$window" 97 10 click 1      # the menu 编译
sleep 0.5
xdotool mousemove --window "$window" 134 32 click 1     # its item 编译运行
sleep 1
xdotool search --class xterm >/dev/null || fail "no console window opened"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool type --delay 10 "//"                           # typed while the program is being built
for _ in $(seq 300); do
  [ -f "$marker" ] && break
  sleep 0.1
done
[ "$(cat "$marker" 2>/dev/null)" = "ran" ] || fail "the program did not run"
# While the program runs, the editor takes keys and keeps the text (about
# 2 s after the last key); a window waiting for the program would not.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool type --delay 10 "/*run*/"
kept="$XDG_DATA_HOME/lanque/recovery.cpp"
for _ in $(seq 100); do
  grep -q '/\*run\*/$' "$kept" 2>/dev/null && break
  sleep 0.1
done
[ -f "$done_" ] && fail "the program ended before the check"
grep -q '///\*run\*/$' "$kept" 2>/dev/null || fail "the editor did not take input while the program ran"
touch "$go"
xdotool key Escape
wait_exit
echo "compiled and ran in a console; the editor stayed responsive"
