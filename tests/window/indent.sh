#!/usr/bin/env bash
# Typing a block in the real window: Enter indents after "{", "}" takes the
# level off again, and the kept text shows the tabs.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"
kept="$XDG_DATA_HOME/lanque/recovery.cpp"

start_editor
xdotool type --delay 20 "int main() {"
xdotool key Return
xdotool type --delay 20 "x;"
xdotool key Return
xdotool type --delay 20 "}"
xdotool key Escape
wait_exit
expected=$(printf 'int main() {\r\n\tx;\r\n}')
[ "$(cat "$kept")" = "$expected" ] || fail "the kept text is '$(od -c "$kept")'"
echo "block typed with its indentation"
