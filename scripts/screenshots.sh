#!/usr/bin/env bash
# Remakes the pictures in docs/images/ from the real Linux window: the
# editor (build/qt/lanque, or the program given) is started under a private
# Xvfb server on small example programs, driven with xdotool, and each
# window is captured (xwd), reduced to 256 colours and optimised (netpbm,
# optipng). Needs g++, gdb and the packages of `scripts/deps.sh screenshots`.
# Not part of the test command: run it when the window changes, look at the
# pictures, and commit them.
#   main.png      the main window: colouring, a compile error with its hint
#   checkrun.png  检查运行: an index out of range, with the value of i
#   samples.png   the 样例 panel: a wrong answer explained
#   debug.png     the debugger stopped at a breakpoint, 变量 shown
# Limitation: the waits are fixed times long enough on a slow machine; a
# picture taken before its row appeared shows it, so look at them.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
binary=$(realpath "${1:-build/qt/lanque}")
[ -x "$binary" ] || { echo "screenshots: no editor at $binary (bash scripts/run.sh builds it)" >&2; exit 1; }
if [ -z "${LANQUE_SHOTS_INNER:-}" ]; then
  LANQUE_SHOTS_INNER=1 exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" "$binary"
fi

out=$top/docs/images
mkdir -p "$out"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/lanque" && chmod 700 "$XDG_RUNTIME_DIR"
# No console window over the editor (the program's output goes nowhere to
# be seen), no browser listener, one font size for every picture.
printf '[font]\nsize=12\n[run]\nterminal=\n[samples]\nlisten=0\n' >"$XDG_CONFIG_HOME/lanque/set.ini"
unset QT_QPA_PLATFORM

# Starts the editor on FILE, its window ($window) 900 x 600 at the corner.
start_editor() {
  "$binary" "$1" >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --pid "$pid" --name "编辑器" | head -n 1)
  [ -n "$window" ] || { echo "screenshots: no window for $1" >&2; exit 1; }
  xdotool windowsize --sync "$window" 900 600
  xdotool windowmove "$window" 0 0
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 1
}

# Captures the window into docs/images/NAME.png, then ends the editor.
shoot() {
  xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmquant 256 2>/dev/null | pnmtopng >"$out/$1.png"
  optipng -quiet -o5 "$out/$1.png"
  echo "screenshots: $1.png ($(stat -c %s "$out/$1.png") bytes)"
  # Esc ends the editor and what it started (a debugger too).
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  rm -rf "$XDG_DATA_HOME"
}

# Moves the caret to the start of line N.
go_to_line() {
  xdotool key ctrl+Home
  [ "$1" -gt 1 ] && xdotool key --repeat $(($1 - 1)) --delay 30 Down
  xdotool key Home
}

cat >"$work/sum.cpp" <<'EOF'
#include <cstdio>

// 求 1 到 n 的和
int main() {
    int n = 10, sum = 0;
    for (int i = 1; i <= n; i++)
        sum += i;
    printf("和是 %d\n", sum)
    return 0;
}
EOF
start_editor "$work/sum.cpp"
sleep 8   # the check of an opened file
shoot main

cat >"$work/squares.cpp" <<'EOF'
#include <cstdio>
#include <vector>
using namespace std;

int main() {
    vector<int> a(10);
    for (int i = 0; i <= 10; i++)
        a[i] = i * i;
    printf("%d\n", a[3]);
    return 0;
}
EOF
start_editor "$work/squares.cpp"
xdotool key ctrl+F9
sleep 40  # built with the checks, run, run again under gdb
shoot checkrun

cat >"$work/even.cpp" <<'EOF'
#include <iostream>
using namespace std;

// 两个数的和是偶数输出 YES，否则输出 NO
int main() {
    int a, b;
    cin >> a >> b;
    if ((a + b) % 2 == 0)
        cout << "YES" << endl;
    else
        cout << "No" << endl;
    return 0;
}
EOF
mkdir -p "$work/even.tests"
printf '3 4\n' >"$work/even.tests/1.in"
printf 'NO\n' >"$work/even.tests/1.out"
printf '2 4\n' >"$work/even.tests/2.in"
printf 'YES\n' >"$work/even.tests/2.out"
start_editor "$work/even.cpp"
xdotool key F6
sleep 20  # built once, both cases run
shoot samples

cat >"$work/total.cpp" <<'EOF'
#include <cstdio>

int main() {
    int a[5] = {3, 1, 4, 1, 5};
    int sum = 0;
    for (int i = 0; i < 5; i++) {
        sum += a[i];
    }
    printf("%d\n", sum);
    return 0;
}
EOF
start_editor "$work/total.cpp"
go_to_line 7
xdotool key F9
xdotool key F5
sleep 20  # built with -g, started under gdb, stopped at the breakpoint
xdotool key F5
sleep 5   # once more round the loop: the changed values are marked
shoot debug
