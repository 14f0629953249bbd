#!/bin/bash
# Opens each shipped level in a real window under Xvfb, walks the first steps of its route with
# xdotool (out of the start door, the first stash, the stairs up) and saves screenshots of the
# start and of the first floor with its guard into docs/screenshots/levels/.
#
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/levels/level_window_shots.sh build/ci/src/app/pim/pim
cd "$(dirname "$0")/../.."
export SDL_AUDIODRIVER=dummy
PIM=${1:-build/ci/src/app/pim/pim}
OUT=docs/screenshots/levels
mkdir -p $OUT
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > $OUT/$1.png; }
play() {  # scene, seconds to the first stash, seconds on to the stairs
  $PIM --scene $1 --width 1280 --height 720 &
  PID=$!
  sleep 3
  WIN=$(xdotool search --sync --pid $PID | head -1)
  xdotool windowactivate --sync $WIN 2>/dev/null
  sleep 1.5
  shot ${1}_start
  xdotool keydown --window $WIN Right; sleep $2; xdotool keyup --window $WIN Right; sleep 0.1
  xdotool keydown --window $WIN Up; sleep 0.12; xdotool keyup --window $WIN Up; sleep 0.6
  shot ${1}_stash
  xdotool keydown --window $WIN Right; sleep $3; xdotool keyup --window $WIN Right; sleep 0.1
  xdotool keydown --window $WIN Up; sleep 0.12; xdotool keyup --window $WIN Up; sleep 1.2
  shot ${1}_first_floor
  kill $PID 2>/dev/null
  wait $PID 2>/dev/null
}
play Level0 0.88 1.0
play France1 0.88 1.88
