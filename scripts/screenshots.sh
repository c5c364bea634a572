#!/usr/bin/env bash
# Makes the pictures of the README under Xvfb: a four-side game in progress, imported from a game record,
# with White's knight lifted, on a 1920 x 1080 screen (scaled up to fill it) and on a 1280 x 720 screen
# (scaled down to fit). Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
# Needs xvfb, xauth, xdotool and imagemagick; writes docs/cubrix-1920x1080.png and docs/cubrix-1280x720.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (apt-get install xvfb xauth xdotool imagemagick)" >&2; exit 2; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The program keeps its settings and its saved game beside itself: it runs from a copy.
cp "$BUILD/bin/Cubrix" "$BUILD/resources/Cubrix.dat" "$BUILD/bin/Move.wav" "$WORK/"
cp "$ROOT/scripts/screenshot-game.cubrix.txt" "$WORK/game.cubrix.txt"
"$BUILD/bin/cubrix-cli" replay "$WORK/game.cubrix.txt" >/dev/null
mkdir -p "$ROOT/docs"
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

shoot() { # WIDTH HEIGHT ZOOM
  local width=$1 height=$2 zoom=$3
  printf '[Cubrix]\nTooltip=0\nZoom=%s\n[Setup]\nEnglish=1\nSound=0\n[Login]\nMode=2\n' "$zoom" >"$WORK/Cubrix.ini"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -s -- "$WORK" "$ROOT/docs/cubrix-${width}x${height}.png" <<'DRIVE'
set -euo pipefail
WORK=$1 OUT=$2
cd "$WORK"
QT_QPA_PLATFORM=xcb ./Cubrix & P=$!
W=$(xdotool search --sync --onlyvisible --name '^Cubrix$' | head -1)
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$W")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); sleep 0.3
xdotool key Return; sleep 1.5                       # the login page: Selflink is chosen, OK
xdotool mousemove $((X + 18)) $((Y + 10)) click 1; sleep 0.7   # File
xdotool key Down Down Down Down Return; sleep 1.5   # Import game...
xdotool type --delay 20 "$WORK/game.cubrix.txt"; xdotool key Return; sleep 1.5
xdotool key Return; sleep 1                         # replace the saved local game: Yes
xdotool key Return; sleep 1                         # the notice
# Lift White's knight on I:b1 (level I at 271, 365 of the 100 % page; the cell b1 is column 1, row 8).
# The page is the window below the menu bar, scaled by the window's width over its 1354-pixel layout.
PAGE_TOP=$((HEIGHT - 670 * WIDTH / 1354))
CX=$((X + (271 + 1 * 30 + 15) * WIDTH / 1354))
CY=$((Y + PAGE_TOP + (365 + 8 * 30 + 15) * WIDTH / 1354))
xdotool mousemove "$CX" "$CY" click 1; sleep 1
xdotool mousemove $((X + WIDTH - 5)) $((Y + HEIGHT - 5)); sleep 0.5
import -window root "$OUT"
kill $P; wait $P || true
DRIVE
}

shoot 1920 1080 300
shoot 1280 720 100
echo "written: docs/cubrix-1920x1080.png docs/cubrix-1280x720.png"
