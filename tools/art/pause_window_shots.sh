#!/bin/bash
# Pauses the heist sandbox in a real window under Xvfb, driven by xdotool, and saves screenshots
# of the pause screen into docs/screenshots/hud/: paused by Escape with "resume" chosen, the
# choice moved to "restart" with the arrow keys, and paused again by the top bar's button.
#
#   xvfb-run -s "-screen 0 1280x720x24" tools/art/pause_window_shots.sh build/ci/src/app/pim/pim
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
. tools/art/window_session.sh
start_window $PIM SandboxHeist docs/screenshots/hud 1.5
key() { xdotool key --window $WIN $1; sleep ${2:-0.3}; }
key Escape 0.6; shot paused_resume_chosen
key Left 0.3; shot paused_restart_chosen
key Escape 0.6; shot resumed
# The top bar's pause button sits 60 px from the right edge, 35 px from the top.
xdotool mousemove --window $WIN 1220 35 click 1; sleep 0.6; shot paused_by_button
key Escape 0.5
kill -0 $PID  # Escape in a level pauses; the program is still running
