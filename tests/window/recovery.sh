#!/usr/bin/env bash
# The user's text survives Esc and a crash of the real editor.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"
kept="$XDG_DATA_HOME/lanque/recovery.cpp"

start_editor
xdotool type --delay 20 "int x;"
xdotool key Escape
wait_exit
[ "$(cat "$kept")" = "int x;" ] || fail "after Esc the kept text is '$(cat "$kept")'"

start_editor                              # the text is back, caret at its end
xdotool type --delay 20 " y"
sleep 3                                   # typing stopped: it is kept after about 2 s
kill -9 "$pid"
wait "$pid" 2>/dev/null
[ "$(cat "$kept")" = "int x; y" ] || fail "after the crash the kept text is '$(cat "$kept")'"

start_editor
xdotool key Escape
wait_exit
[ "$(cat "$kept")" = "int x; y" ] || fail "after restarting the kept text is '$(cat "$kept")'"
echo "text kept across Esc and a crash"
