#!/usr/bin/env bash
# Starts `pim` in a real X window (a virtual Xvfb display) for a few frames and checks that it
# quits cleanly. Skipped (exit 77) when xvfb-run is not installed.
set -u
pim="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (apt-get install xvfb xauth); the window was not tested"
  exit 77
fi
log=$(mktemp)
home=$(mktemp -d)  # settings, save and logs of this run, not the user's
trap 'rm -rf "$home" "$log"' EXIT
export PIM_DATA_DIR="$home"
# Drop a headless video driver inherited from the test environment: this test wants X11.
# Under the sanitizer build, leaks inside the X11 and OpenGL driver libraries are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$pim" --scene Sandbox --width 640 --height 360 --quit-after-frames 20 \
  >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ]; then
  echo "FAIL: pim exited with status $status"
  exit 1
fi
grep -q "window: " "$log" || { echo "FAIL: no window was opened"; exit 1; }
grep -q "quit after 20 frames" "$log" || { echo "FAIL: pim did not run its 20 frames"; exit 1; }
echo "OK: pim opened a window, drew 20 frames and quit with status 0"
