#!/usr/bin/env bash
# Plays the mini-games sandbox in a real X window (a virtual Xvfb display), driving it with
# xdotool as a player would, and saves what the window shows at each step as PNGs:
#   tools/minigames/window_check.sh build/ci/src/app/pim/pim docs/screenshots/minigames/window
# Steps: open the computer (key 4) and walk its file list, close it with its button; type the
# code it shows (0407) on the second keypad (key 5); open the
# wire box (key 6) and cut the blue wire with its button; open the hacker kit (key 7), slide
# once, close it with its button; open the padlock (key 1) and press its up button.
# (Escape is left alone: the desktop program quits on it.)
set -eu
pim="$1"
out="$2"
mkdir -p "$out"
display=":97"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $pim_pid $xvfb 2>/dev/null || true' EXIT
sleep 1
env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy "$pim" --scene SandboxMinigames --width 1280 --height 720 \
  >"$out/pim.log" 2>&1 &
pim_pid=$!
sleep 3
export DISPLAY="$display"
win=$(xdotool search --sync --onlyvisible --class pim | head -1 || xdotool search --sync --onlyvisible --name . | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true
shot() { xwd -root -silent | "$(dirname "$0")/xwd_to_png.py" "$out/$1.png"; }
key() { xdotool key --window "$win" "$@"; sleep 0.4; }
# A click at a world point (the camera shows y −4 .. 4 over 720 pixels: 90 pixels a unit).
click() {
  local px py
  px=$(python3 -c "print(round(640 + $1 * 90))")
  py=$(python3 -c "print(round(360 - $2 * 90))")
  xdotool mousemove --window "$win" "$px" "$py" click 1
  sleep 0.4
}
shot room
key 4; sleep 0.5; shot computer
for step in 1 2 3 4; do key Down; shot "computer_line$((step + 1))"; done
click 3.6 2.35                     # the computer's close button
key 5; sleep 0.3; key 0 4 0; shot keypad_typing   # the second keypad: the code the computer showed
key 7; sleep 0.6; shot keypad_door_open
key 6; sleep 1.5; shot wires
click 3.35 -1.75; sleep 0.3; shot wires_cut   # the blue scissors
sleep 3
key 7; sleep 0.5; key Up; sleep 0.3; shot hacker_sliding
sleep 3; click 3.3 3.1; sleep 0.5   # the kit's close button
key 1; sleep 0.6; shot padlock
click 2.45 -0.7; sleep 0.1; shot padlock_pick   # the padlock's up button
sleep 2
shot after
echo "screenshots in $out"
