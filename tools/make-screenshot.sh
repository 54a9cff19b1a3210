#!/usr/bin/env bash
# Takes the screenshot shown in the README and the AppStream metainfo from
# the real program: a fresh deal with three cards turned from the hand, on a
# private Xvfb display with openbox, captured with the window's frame.
#   tools/make-screenshot.sh [build dir] [output png]
# Run it again whenever the artwork or the table changes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-packaging/screenshot.png}
for tool in Xvfb openbox xdotool xwininfo import compare; do
  command -v "$tool" >/dev/null || { echo "make-screenshot: $tool is not installed" >&2; exit 1; }
done
[[ -x $BUILD/bin/tessary ]] || { echo "make-screenshot: build the game first (make build)" >&2; exit 1; }

WORK=$(mktemp -d)
CHILDREN=()
cleanup() {
  for pid in "${CHILDREN[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${CHILDREN[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# The program and its stores in a scratch folder: nothing of the player's
# is read or written.
mkdir -p "$WORK/app" "$WORK/config" "$WORK/data" "$WORK/run"
chmod 700 "$WORK/run"
cp "$BUILD/bin/tessary" "$BUILD/bin/tvkhelp" "$BUILD/bin/tvk.hlp" "$WORK/app/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
CHILDREN+=($!)
for _ in $(seq 200); do [[ -s $WORK/display ]] && break; sleep 0.05; done
[[ -s $WORK/display ]] || { echo "make-screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

openbox --sm-disable >/dev/null 2>&1 &
CHILDREN+=($!)
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done

"$WORK/app/tessary" >/dev/null 2>&1 &
CHILDREN+=($!)
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Tessary$' 2>/dev/null | head -n1 || true)
  [[ -n $window ]] && break
  sleep 0.05
done
[[ -n $window ]] || { echo "make-screenshot: the game showed no window" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1

# Three cards turned from the hand. The hand stack lies at the top left of
# the table, below the menu bar; presses are spaced past the double-click
# time, and each turn's slide (and shake) is given time to end.
import -window "$window" "$WORK/before.png"
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 75 125 click 1
  sleep 1.5
done
xdotool mousemove 1000 760
sleep 0.5
import -window "$window" "$WORK/after.png"
changed=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 || true)
if [[ ${changed%% *} == 0 ]]; then
  echo "make-screenshot: the presses on the hand turned no card" >&2
  exit 1
fi

import -frame -window "$window" "$WORK/shot.png"
# No time stamps or other chunks that change from run to run.
convert "$WORK/shot.png" -strip "$OUT"
echo "make-screenshot: wrote $OUT ($(identify -format '%wx%h' "$OUT"))"
