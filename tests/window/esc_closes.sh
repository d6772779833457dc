#!/usr/bin/env bash
# The real editor in a real X window: it opens with its title, and Esc typed
# into the edit box ends it with exit code 0.
set -u
binary=$1
title="蓝鹊牌G++编辑器"
[ -n "${DISPLAY:-}" ] || { echo "no X display (run under xvfb-run)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$binary" &
pid=$!
window=$(timeout 20 xdotool search --sync --name "编辑器" | head -n 1)
if [ -z "$window" ] || [ "$(xdotool getwindowname "$window")" != "$title" ]; then
  echo "FAIL: no window titled $title"; kill "$pid" 2>/dev/null; exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool type --delay 20 "int main"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: Esc did not close the editor"; kill "$pid"; exit 1
fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; exit 1; }
echo "window opened, Esc closed it, exit code 0"
