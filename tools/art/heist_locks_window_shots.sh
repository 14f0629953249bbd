#!/bin/bash
# Plays the heist sandbox's annex in a real window under Xvfb, driven by xdotool, and saves
# screenshots of every lock window opened from the level into docs/screenshots/heist/: the
# padlock on the side door, the computer with the reminder, the keypad, the wire box (the game
# paused with the top bar's button while the wire is chosen) and the hacker kit, and the hero handed back
# after each, up to the loft's safe.
#
#   xvfb-run -s "-screen 0 1280x720x24" tools/art/heist_locks_window_shots.sh build/ci/src/app/pim/pim CODE
#
# CODE is the annex door's code, drawn when the level starts from the program's fixed seed:
#   pim-sim with {"seed": 5489, "steps": [{"load": "SandboxHeist"}, {"frames": 2},
#                 {"get": "annexCodeDoor/DoorScript.passCode"}]}
# The wire to cut is read off the wire-box screenshot: the script waits, paused, until the file
# $CHOICE holds the wire's number; the hacker board's slides likewise from $MOVES.
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
CODE=${2:-0000}
CHOICE=${CHOICE:-/tmp/heist_wire_choice}
MOVES=${MOVES:-/tmp/heist_hacker_moves}
rm -f $CHOICE $MOVES
export XDG_DATA_HOME=$(mktemp -d) XDG_STATE_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
. tools/art/window_session.sh
start_window $PIM SandboxHeist docs/screenshots/heist 1.5
hold() { xdotool keydown --window $WIN $1; sleep $2; xdotool keyup --window $WIN $1; sleep 0.1; }
up() { hold Up 0.07; sleep $1; }
key() { xdotool key --window $WIN $1; sleep ${2:-0.2}; }
hold Right 1.75; up 1.0          # stairs 1 to the first floor
hold Right 2.5; sleep 0.2         # the foot of stairs 2
hold Right 0.8; sleep 0.3         # against the padlocked side door
# The side door's right edge (world 4.4, -1.55) on the 1280 x 720 picture, clear of the hero: its
# colour changes once the door has gone. Measured first with the door shut and no window open.
door() { xwd -root -silent | xwdtopnm 2>/dev/null > /tmp/heist_probe.ppm; python3 tools/art/pixel_at.py /tmp/heist_probe.ppm 1040 500; }
opened() { python3 -c "import sys; a=list(map(int,'$1'.split())); b=list(map(int,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))>12 else 1)"; }
CLOSED=$(door)
up 1.2; shot lock_padlock
# Pin the key hole at the left end of its slot, nudge it back to the middle and push; a miss
# closes the window and up opens it again, until the probe sees the door gone.
pick() {
  xdotool keydown --window $WIN Left; sleep 0.8; xdotool keyup --window $WIN Left
  xdotool keydown --window $WIN Right; sleep 0.3; xdotool keyup --window $WIN Right
  key Up 2.2
}
for try in $(seq 1 25); do
  pick
  if opened "$CLOSED" "$(door)"; then echo "padlock picked at try $try"; break; fi
  up 1.2
done
hold Right 0.66; sleep 0.2        # the computer
up 1.2; shot lock_computer
# Down to the reminder (third line down in this run; the list is drawn anew each run).
for i in 1 2 3; do key Down 0.4; done; shot lock_computer_reminder
key Escape 1.0
hold Right 0.53; sleep 0.2        # the keypad
up 1.2
for d in $(echo ${CODE:0:3} | grep -o .); do key $d 0.3; done
shot lock_keypad; key ${CODE:3:1} 1.5
shot annex_code_door_open
hold Right 0.375; up 1.2          # the annex stairs to the second floor
hold Left 0.375; sleep 0.2        # the electric panel
up 1.2; shot lock_wires
# Paused by the top bar's button (Escape belongs to an open window), resumed by the menu's
# resume button.
xdotool mousemove --window $WIN 1220 35 click 1; sleep 0.8; shot lock_wires_paused
for i in $(seq 1 180); do [ -s $CHOICE ] && break; sleep 1; done
xdotool mousemove --window $WIN 802 382 click 1; sleep 0.6
key $(cat $CHOICE) 1.8; shot annex_laser_off
hold Left 0.69; sleep 0.2         # the hacker door
up 1.2; shot lock_hacker
# The slides are read off the hacker-kit screenshot: the script waits until the file $MOVES holds
# them (Left, Right, Up, Down, separated by spaces).
for i in $(seq 1 240); do [ -s $MOVES ] && break; sleep 1; done
for m in $(cat $MOVES); do key $m 1.0; done
sleep 1.0; shot annex_hacker_open
up 1.2                            # the stairs to the loft
hold Right 0.84; sleep 0.2        # the annex safe
up 1.5; shot annex_safe_taken
