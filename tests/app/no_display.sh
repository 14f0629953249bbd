#!/usr/bin/env bash
# Without a display `pim` must say so and stop at once, never run an invisible window.
set -u
pim="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for how in "unset" "dummy" "offscreen"; do
  if [ "$how" = unset ]; then
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy PIM_DATA_DIR="$home" \
          timeout 20 "$pim" --scene Sandbox 2>&1)
  else
    out=$(env SDL_VIDEODRIVER=$how SDL_AUDIODRIVER=dummy PIM_DATA_DIR="$home" timeout 20 "$pim" --scene Sandbox 2>&1)
  fi
  status=$?
  echo "$out"
  [ $status -eq 124 ] && fail "with video driver $how pim kept running without a display"
  [ $status -eq 1 ] || fail "with video driver $how pim exited with $status, expected 1"
  echo "$out" | grep -q "no display to open a window on" || fail "with video driver $how: no clear message"
  echo "$out" | grep -q -- "--screenshot" || fail "the message does not say how to render headless"
done
echo "OK: without a display pim says so and stops"
