#!/usr/bin/env bash
# The real editor in a real X window: it opens with its title, and Esc typed
# into the edit box ends it with exit code 0.
set -u
binary=$1
. "$(dirname "$0")/lib.sh"

start_editor
xdotool type --delay 20 "int main"
xdotool key Escape
wait_exit
[ "$code" -eq 0 ] || fail "exit code $code"
echo "window opened, Esc closed it, exit code 0"
