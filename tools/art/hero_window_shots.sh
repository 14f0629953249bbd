#!/bin/bash
# Plays the heist sandbox in a real window under Xvfb, driven by xdotool, and saves screenshots
# of the hero at a stash, hidden on a shadowed stash, at the stairs, after climbing them and
# reading the wall note into docs/screenshots/hero/.
#
#   xvfb-run -s "-screen 0 1280x720x24" tools/art/hero_window_shots.sh build/ci/src/app/pim/pim
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
. tools/art/window_session.sh
start_window $PIM SandboxHeist docs/screenshots/hero 1
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; }
close() { pngtopnm $OUT/$1.png | pnmcut $2 540 380 170 | pnmscale 2 | pnmtopng > $OUT/$1_close.png; }
hold Right 0.62; sleep 0.4; shot at_stash; close at_stash 300
hold Right 1.55; sleep 1.2; shot hidden_on_stash; close hidden_on_stash 340
hold Left 0.5; sleep 0.3; shot at_stairs
hold Up 0.1; sleep 1.2; shot upstairs
hold Left 1.45; sleep 0.3; hold Up 0.15; sleep 0.8; shot note_open
