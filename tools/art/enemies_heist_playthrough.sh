#!/bin/bash
# Plays the guarded heist sandbox in a real window under Xvfb, driven by xdotool: the hero takes
# the usual route, steps into the security staff's zone on floor 3 and back out (noticed, then
# calm again), steals the target, forces the alert door, goes down the stairs behind it and waits
# on the ground floor until the detective has followed him down and caught him. Screenshots go to
# docs/screenshots/enemies/window_*.png.
#
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/art/enemies_heist_playthrough.sh build/ci/src/app/pim/pim
cd "$(dirname "$0")/../.."
. tools/art/window_session.sh
start_window ${1:-build/ci/src/app/pim/pim} SandboxHeist docs/screenshots/enemies 1
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/window_$1.png"; }
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; }
up() { hold Up 0.12; sleep $1; }
hold Right 0.68; sleep 0.1; up 0.4
hold Right 1.06; sleep 0.1; up 0.9
hold Right 2.5; sleep 0.1; up 0.9
hold Left 4.0; sleep 0.8
hold Right 1.0; sleep 0.1; up 0.6; up 0.9
# Floor 3: a step into the staff member's zone; he turns yellow; back out before the gauge fills.
hold Left 0.35; sleep 0.35; shot noticed
hold Right 0.6; sleep 0.2
hold Right 0.94; sleep 0.1
xdotool keydown --window $WIN Up; sleep 3.9; xdotool keyup --window $WIN Up; sleep 0.3
hold Right 1.63; sleep 0.1
xdotool keydown --window $WIN Up; sleep 2.1; xdotool keyup --window $WIN Up; sleep 0.3
up 0.9
# Down on the ground floor the hero dawdles; the countdown runs out and the detective comes down.
hold Left 1.5
sleep 13.5; shot hunted
sleep 2.5; shot caught_by_detective
kill $PID
