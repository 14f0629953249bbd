#!/bin/bash
# Plays the heist sandbox's annex in a real window under Xvfb, driven by xdotool, and saves
# screenshots of every lock window opened from the level into docs/screenshots/heist/: the
# padlock on the side door, the computer with the reminder, the keypad, the wire box (the game
# paused with Escape while the wire is chosen) and the hacker kit, and the hero handed back
# after each.
#
#   xvfb-run -s "-screen 0 1280x720x24" tools/art/heist_locks_window_shots.sh build/ci/src/app/pim/pim CODE
#
# CODE is the annex door's code, drawn when the level starts from the program's fixed seed:
#   pim-sim with {"seed": 5489, "steps": [{"load": "SandboxHeist"}, {"frames": 2},
#                 {"get": "annexCodeDoor/DoorScript.passCode"}]}
# The wire to cut is read off the wire-box screenshot: the script waits, paused, until the file
# $CHOICE holds the wire's number.
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
CODE=${2:-0000}
CHOICE=${CHOICE:-/tmp/heist_wire_choice}
OUT=docs/screenshots/heist
mkdir -p $OUT
rm -f $CHOICE
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME=$(mktemp -d) XDG_STATE_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
$PIM --scene SandboxHeist --width 1280 --height 720 &
PID=$!
trap 'kill $PID 2>/dev/null || true' EXIT
sleep 3
WIN=$(xdotool search --sync --pid $PID | head -1)
xdotool windowactivate --sync $WIN 2>/dev/null || true
sleep 1.5
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > $OUT/$1.png; }
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; sleep 0.1; }
up() { hold Up 0.07; sleep $1; }
key() { xdotool key --window $WIN $1; sleep ${2:-0.2}; }
hold Right 1.75; up 1.0          # stairs 1 to the first floor
hold Right 2.5; sleep 0.2         # the foot of stairs 2
hold Right 0.8; sleep 0.3         # against the padlocked side door
up 1.2; shot lock_padlock
# Pin the key hole at the left end of its slot, nudge it back to the middle and push; a miss
# closes the window and up opens it again. Once the lock is open the same keys do nothing more
# (nothing is at hand).
pick() {
  xdotool keydown --window $WIN Left; sleep 0.8; xdotool keyup --window $WIN Left
  xdotool keydown --window $WIN Right; sleep 0.3; xdotool keyup --window $WIN Right
  key Up 2.2
}
# The side door near its top (world 4.3, -1.1) on the 1280 x 720 picture: its colour changes once
# the door has gone.
door() { xwd -root -silent | xwdtopnm 2>/dev/null > /tmp/heist_probe.ppm; python3 tools/art/pixel_at.py /tmp/heist_probe.ppm 1030 462; }
opened() { python3 -c "import sys; a=list(map(int,'$1'.split())); b=list(map(int,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))>12 else 1)"; }
CLOSED=$(door)
for try in $(seq 1 25); do
  pick
  if opened "$CLOSED" "$(door)"; then echo "padlock picked at try $try"; break; fi
  up 1.2
done
hold Right 0.66; sleep 0.2        # the computer
up 1.2; shot lock_computer
for i in 1 2 3 4 5 6; do key Down 0.4; shot lock_computer_$i; done
key Escape 1.0
hold Right 0.53; sleep 0.2        # the keypad
up 1.2
for d in $(echo $CODE | grep -o .); do key $d 0.3; done
shot lock_keypad; sleep 1.5
shot annex_code_door_open
hold Right 0.375; up 1.2          # the annex stairs to the second floor
hold Left 0.375; sleep 0.2        # the electric panel
up 1.2; shot lock_wires
key Escape 0.8; shot lock_wires_paused
for i in $(seq 1 120); do [ -s $CHOICE ] && break; sleep 1; done
key Escape 0.6
key $(cat $CHOICE) 1.8; shot annex_laser_off
hold Left 0.69; sleep 0.2         # the hacker door
up 1.2; shot lock_hacker
key Escape 1.2; shot annex_hacker_closed
