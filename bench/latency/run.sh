#!/bin/sh
# Key press to the window's repaint on a real X server, run by hand:
#
#   bench/latency/run.sh [BUILD] [COUNT...]
#
# BUILD is a Release build directory with the benchmarks (build/bench; it
# must hold app/veskel and bench/key_to_damage, which needs libxtst-dev and
# libxdamage-dev). For each COUNT (1000 2000 4096) it starts a fresh Xvfb
# and the editor in it, sets the surface to COUNT by COUNT through View >
# Change points, selects a point of the net by clicking it and times the
# arrow key presses with key_to_damage. Settings, by environment:
#   VIEW=2..5   the shaded, Gaussian, mean curvature or zebra view (Ctrl+2
#               to Ctrl+5); the wireframe when not set
#   PRESSES=N   timed presses (20)
#   BURST=N     keys sent at once in each timed press (1); the last damage
#               then tells when the window caught up with them
#   SIZE=WxH    the window (800x600)
#   VERBOSE=1   a line per press
#   SHOT=PREFIX the window after the presses, as PREFIX-COUNT.png
#               (ImageMagick's import)
#   APPLOG=PREFIX what the editor prints, as PREFIX-COUNT.log
#   APPWRAP=CMD   a command the editor is started under, such as
#               "taskset -c 0,1" for a machine of two cores
set -eu

build=${1:-build/bench}
[ $# -gt 0 ] && shift
counts=${*:-1000 2000 4096}
app=$build/app/veskel
probe=$build/bench/key_to_damage
for f in "$app" "$probe"; do
  [ -x "$f" ] || { echo "run.sh: no $f (build the veskel and key_to_damage targets)" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "run.sh: $tool is not installed" >&2; exit 1; }
done

size=${SIZE:-800x600}
presses=${PRESSES:-20}
burst=${BURST:-1}
verbose=
[ "${VERBOSE:-0}" = 1 ] && verbose=--verbose
work=$(mktemp -d)
server=
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A curved net, as the benchmarks take: a flat unit square of 4 by 4 points
# with its four inner points raised.
{
  echo OFF
  echo 16 9 0
  for i in 0 1 2 3; do
    for j in 0 1 2 3; do
      y=0
      case $i$j in 11 | 12 | 21 | 22) y=0.6 ;; esac
      echo "$i $y $j"
    done
  done | awk '{ printf "%.9f %s %.9f\n", $1 / 3, $2, $3 / 3 }'
  for i in 0 1 2; do
    for j in 0 1 2; do
      k=$((4 * i + j))
      echo "4 $k $((k + 4)) $((k + 5)) $((k + 1))"
    done
  done
} >"$work/net.off"

# A display number nobody uses.
display=50
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done

for count in $counts; do
  Xvfb :$display -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  export DISPLAY=:$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  # Settings of its own: no window placement from an earlier run.
  XDG_CONFIG_HOME=$work/config ${APPWRAP:-} "$app" "$work/net.off" >"${APPLOG:-$work/app}-$count.log" 2>&1 &
  editor=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'Veskel$' | head -1)
  w=${size%x*}
  h=${size#*x}
  xdotool windowsize --sync "$wid" "$w" "$h" windowfocus --sync "$wid"
  # The benchmarks' turn, 0.5 radians of pitch and 0.6 of yaw, by a right
  # drag at 57.6 pixels a radian.
  xdotool mousemove --window "$wid" 200 200 mousedown 3
  xdotool mousemove --window "$wid" 218 214 mousemove --window "$wid" 235 229 mouseup 3
  # View > Change points; each field is clicked before it is typed into.
  xdotool key alt+v c
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Change Number of Points$' | head -1)
  xdotool mousemove --window "$dialog" 130 43 click 1 key ctrl+a type "$count"
  xdotool mousemove --window "$dialog" 130 88 click 1 key ctrl+a type "$count"
  xdotool key Return
  # The long work ends when the dialog and any progress window are gone; a
  # dialog still open after a minute refused the counts.
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name '^Change' >/dev/null 2>&1 || break
    sleep 0.2
  done
  if xdotool search --onlyvisible --name '^Change' >/dev/null 2>&1; then
    echo "run.sh: View > Change points did not take $count by $count" >&2
    exit 1
  fi
  xdotool windowfocus --sync "$wid"
  [ -n "${VIEW:-}" ] && xdotool key "ctrl+$VIEW"
  sleep 1
  echo "== $count by $count, window $size, view ${VIEW:-1}, load $(cut -d' ' -f1-3 /proc/loadavg)"
  "$probe" --window "$wid" --select --presses "$presses" --burst "$burst" $verbose
  [ -n "${SHOT:-}" ] && import -window "$wid" "$SHOT-$count.png"
  kill "$editor"
  wait "$editor" 2>/dev/null || true
  editor=
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=
done
