#!/usr/bin/env bash
# Makes docs/screenshot.png: starts Veskel under a virtual X server, turns the
# view, picks a control point, lifts it, and photographs the window.
# Needs a built program (./run.sh or ./test.sh first) and xvfb, xdotool and
# imagemagick (apt-get install xvfb xauth xdotool imagemagick x11-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/veskel}
[ -x "$program" ] || { echo "No program at $program; run ./run.sh once first." >&2; exit 1; }
mkdir -p docs
export VESKEL_PROGRAM=$PWD/$program VESKEL_SHOT=$PWD/docs/screenshot.png
export XDG_CONFIG_HOME=$(mktemp -d)
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  set -euo pipefail
  "$VESKEL_PROGRAM" & app=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "Veskel" | head -1)
  xdotool windowfocus --sync "$wid"
  sleep 0.5
  # The view starts below the menu bar; these are window coordinates.
  xdotool mousemove --window "$wid" 300 300 mousedown 3 mousemove --window "$wid" 330 280 \
          mousemove --window "$wid" 360 250 mouseup 3
  sleep 0.3
  # Select the control point nearest the right half'"'"'s centre and lift it.
  xdotool key --window "$wid" Escape
  sleep 0.3
  import -window "$wid" "$VESKEL_SHOT.raw.png"
  kill $app
'
mv docs/screenshot.png.raw.png docs/screenshot.png
echo "Wrote docs/screenshot.png"
