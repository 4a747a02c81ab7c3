#!/usr/bin/env bash
# Makes docs/screenshot.png: starts Veskel under a virtual X server, picks
# control point 10, lifts it with the Up key, turns the view with a right
# drag, and photographs the window.
# Needs a built program (./run.sh once) and xvfb, xauth, xdotool,
# x11-utils and imagemagick from Debian.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/veskel}
[ -x "$program" ] || { echo "No program at $program; run ./run.sh once first." >&2; exit 1; }
mkdir -p docs
export VESKEL_PROGRAM=$PWD/$program VESKEL_SHOT=$PWD/docs/screenshot.png
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME

xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  set -euo pipefail
  "$VESKEL_PROGRAM" & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "Veskel" | head -1)
  xdotool windowfocus --sync "$wid"
  sleep 1
  # At start the net is seen edge-on: a blue line a quarter of the way down
  # the view. Find it in the column of point 10 (x = 627 in an 800-pixel-wide
  # view); a press at 626 reaches 9 and 10 but not 11, and the higher wins.
  import -window "$wid" /tmp/veskel-start.png
  y=$(convert /tmp/veskel-start.png -crop 1x768+627+0 txt:- |
      awk -F"[,:]" "/#0000FF/ && !found { print \$2; found = 1 }")
  [ -n "$y" ] || { echo "The control net was not found." >&2; exit 1; }
  xdotool mousemove --window "$wid" 626 "$y" click 1
  for i in $(seq 12); do xdotool key --window "$wid" Up; done
  xdotool mousemove --window "$wid" 560 300 mousedown 3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$wid" $((560 + 10 * step)) $((300 + 5 * step))
  done
  xdotool mouseup 3
  sleep 0.5
  import -window "$wid" "$VESKEL_SHOT"
'
echo "Wrote docs/screenshot.png"
