# Helpers for driving the real editor in an X window with xdotool.
# Each test sets its own data and runtime folders.
title="蓝鹊牌G++编辑器"
[ -n "${DISPLAY:-}" ] || { echo "no X display (run under xvfb-run)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# Starts the editor in the background (pid in $pid), on FILE when one is
# given, and focuses its window ($window); the title must be TITLE (by
# default the editor's name).
start_editor() {
  local expected=${2:-$title}
  "$binary" ${1:+"$1"} &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name "编辑器" | head -n 1)
  [ -n "$window" ] || fail "no window titled $expected"
  [ "$(xdotool getwindowname "$window")" = "$expected" ] || fail "title is $(xdotool getwindowname "$window")"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

# The window's title now.
window_title() { xdotool getwindowname "$window"; }
# Fails unless the title is EXPECTED; WHEN says at which step.
expect_title() { [ "$(window_title)" = "$1" ] || fail "$2 the title is $(window_title)"; }

# Waits up to 10 s for the editor to end; its exit code in $code.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the editor did not end"
  wait "$pid"
  code=$?
}

# Esc, then waits for the editor to end.
close_editor() {
  xdotool key Escape
  wait_exit
}
