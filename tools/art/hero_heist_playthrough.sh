#!/bin/bash
# Plays the heist sandbox through in a real window under Xvfb, driven by xdotool with the same
# route as docs/harness-examples/heist.json (stash, two stairs, the red card, the red door, the
# target, the alert door, the stairs behind it, the exit), and saves screenshots of the target
# being stolen, the alert door being forced and the level end into docs/screenshots/hero/.
#
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/art/hero_heist_playthrough.sh build/ci/src/app/pim/pim
cd "$(dirname "$0")/../.."
. tools/art/window_session.sh
start_window ${1:-build/ci/src/app/pim/pim} SandboxHeist docs/screenshots/hero 1
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; }
up() { hold Up 0.12; sleep $1; }
hold Right 0.68; sleep 0.1; up 0.4
hold Right 1.06; sleep 0.1; up 0.9
hold Right 2.5; sleep 0.1; up 0.9
hold Left 4.0; sleep 0.8
hold Right 1.0; sleep 0.1; up 0.6; up 0.9
hold Right 1.19; sleep 0.1
xdotool keydown --window $WIN Up; sleep 2.0; shot stealing; sleep 1.9; xdotool keyup --window $WIN Up; sleep 0.3
hold Right 1.63; sleep 0.1
xdotool keydown --window $WIN Up; sleep 1.0; shot forcing_alert; sleep 1.1; xdotool keyup --window $WIN Up; sleep 0.3
up 0.9
hold Right 0.6; sleep 0.5
shot level_end
kill $PID
