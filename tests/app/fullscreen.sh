#!/usr/bin/env bash
# `pim` on a 16:10 virtual screen without a window manager (Xvfb): F11 fills the screen with the
# picture letterboxed (bars above and below, the picture across the whole width), F11 again
# brings the window back at its size, and the settings remember the window.
set -u
pim="$1"
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1 || ! command -v xwdtopnm >/dev/null 2>&1; then
  echo "SKIP: needs xvfb-run, xdotool and netpbm"
  exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # X11 and GL driver leaks are not ours
cat >"$home/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
pim="$1"; home="$2"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
# Waits (at most 30 s) until the command succeeds.
await() { for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done; return 1; }
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy PIM_DATA_DIR="$home" "$pim" --scene Sandbox -v >"$home/run.log" 2>&1 &
pid=$!
await grep -q "pim: scene Sandbox" "$home/run.log" || fail "pim did not start"
window() { xdotool search --name '^Pim$' 2>/dev/null | head -1; }
# Checks are functions, so that each try of `await` asks the X server again.
hasWindow() { test -n "$(window)"; }
await hasWindow || fail "no window named Pim"
geometry() { xdotool getwindowgeometry "$(window)" | sed -n 's/.*Geometry: //p'; }
windowed() { test "$(geometry)" = "1280x720"; }
# Row check of the whole screen: bars black, the picture's rows lit from edge to edge.
letterboxed() {
  xwd -root -silent | xwdtopnm 2>/dev/null >"$home/screen.ppm" || return 1
  python3 - "$home/screen.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4]
def px(x, y):
    i = (y * w + x) * 3
    return pixels[i:i + 3]
black = lambda p: max(p) < 8
bars = all(black(px(x, y)) for y in (5, 55, 1145, 1195) for x in range(0, w, 97))
lit = all(not black(px(x, y)) for y in (65, 600, 1134) for x in (2, 960, w - 3))
sys.exit(0 if (w, h) == (1920, 1200) and bars and lit else 1)
PY
}
if command -v xprop >/dev/null 2>&1; then
  xprop -id "$(window)" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no icon"
  echo "window icon: 64 x 64"
fi
xdotool key --window "$(window)" F11
await letterboxed || fail "fullscreen is not the picture letterboxed across the screen"
echo "fullscreen: letterboxed 1920x1080 in 1920x1200"
cp "$home/screen.ppm" "$home/fullscreen.ppm"
xdotool key --window "$(window)" F11
await windowed || fail "back from fullscreen the window is $(geometry), not 1280x720"
echo "windowed again: $(geometry)"
kill -TERM "$pid"
wait "$pid" || fail "pim did not quit cleanly on SIGTERM"
grep -q "^fullscreen = false$" "$home/config/settings.ini" || fail "settings: fullscreen not remembered as off"
grep -q "^width = 1280$" "$home/config/settings.ini" || fail "settings: width not remembered"
INNER
chmod +x "$home/inner.sh"
timeout 100 xvfb-run -a -s "-screen 0 1920x1200x24" "$home/inner.sh" "$pim" "$home"
status=$?
grep -v "debug\] SDL" "$home/run.log"
[ $status -eq 0 ] || exit 1
echo "OK: fullscreen letterboxed without cropping and back to the window's size"
