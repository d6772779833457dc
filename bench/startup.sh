#!/usr/bin/env bash
# Start-up to a shown window: lanque against Geany, started in turn in the
# same run on one X display (its own Xvfb unless DISPLAY is set). Installs
# Geany when it is missing. Prints the medians of the time passed and of the
# CPU time used until the window showed, and the ratios of both: on a
# shared machine the CPU time's ratio is the one to trust. A bare Qt window
# with a QScintilla box (lanque_bare_window) is timed alongside: the floor
# that Qt's libraries, platform and fonts put under any start of ours.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
runs="${2:-7}"

if ! command -v geany >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends geany >/dev/null
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

timer="$build/bench/lanque_startup"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lanque-config" "$work/geany-config"

time_lanque() { XDG_CONFIG_HOME="$work/lanque-config" "$timer" "$build/qt/lanque"; }
time_geany() { "$timer" geany --new-instance --no-session --no-plugins -c "$work/geany-config"; }
time_bare() { "$timer" "$build/bench/lanque_bare_window"; }

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One start of each first, unmeasured, so both read from a warm disk cache.
time_lanque >/dev/null
time_geany >/dev/null
time_bare >/dev/null
for ((i = 0; i < runs; i++)); do
  time_lanque >>"$work/lanque.ms"
  time_geany >>"$work/geany.ms"
  time_bare >>"$work/bare.ms"
done
for who in lanque geany bare; do
  echo "startup_ms_$who $(cut -d' ' -f1 <"$work/$who.ms" | median)"
  echo "startup_cpu_ms_$who $(cut -d' ' -f2 <"$work/$who.ms" | median)"
done
# ratio FIELD [WHO]: WHO's median (lanque's by default) over Geany's.
ratio() { awk -v a="$(cut -d' ' -f"$1" <"$work/${2:-lanque}.ms" | median)" \
              -v b="$(cut -d' ' -f"$1" <"$work/geany.ms" | median)" 'BEGIN {printf "%.3f", a / b}'; }
echo "startup_ratio_geany $(ratio 1)"
echo "startup_cpu_ratio_geany $(ratio 2)"
echo "startup_cpu_ratio_geany_bare $(ratio 2 bare)"
