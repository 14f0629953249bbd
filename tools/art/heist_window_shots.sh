#!/bin/bash
# Plays the heist sandbox in a real window under Xvfb, driven by xdotool, and saves screenshots
# of the passages and the loot at work into docs/screenshots/heist/: the card flying to its slot,
# the target's bar filling, the trophy in its top-bar slot and the exit lit, the alert door open with the grate
# down.
#
#   xvfb-run -s "-screen 0 1280x720x24" tools/art/heist_window_shots.sh build/ci/src/app/pim/pim
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
. tools/art/window_session.sh
start_window $PIM SandboxHeist docs/screenshots/heist 1.5
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; sleep 0.1; }
up() { hold Up 0.07; sleep $1; }
hold Right 1.75; up 1.0          # stairs 1 to the first floor
hold Right 2.5; up 1.0           # stairs 2 to the second floor
hold Left 4.06; sleep 0.45; shot card_flying; sleep 0.8
hold Right 1.06; up 0.8          # the red card opens the door
up 1.0                            # stairs 3 to the third floor
hold Right 1.19
xdotool keydown --window $WIN Up; sleep 2.0; shot target_progress; sleep 1.75
xdotool keyup --window $WIN Up; sleep 0.25; shot trophy_taken; sleep 0.8
hold Right 1.63
xdotool keydown --window $WIN Up; sleep 2.1; xdotool keyup --window $WIN Up; sleep 0.6; shot alert_open
