#!/usr/bin/env bash
# `pim` in a real window (Xvfb) with SDL's file audio driver standing in for a sound card: the
# sandbox room's music and effects reach the output at the settings' volumes, the window opens
# at the remembered size, and a settings line the game does not know is reported once and kept.
set -u
pim="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (apt-get install xvfb xauth)"
  exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # X11 and GL driver leaks are not ours
mkdir -p "$home/config"

# Runs 90 frames of the sandbox room; prints the peak of the sound written.
run() {
  rm -f "$home/sound.raw"
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$home/sound.raw" PIM_DATA_DIR="$home" \
    timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$pim" --scene Sandbox --quit-after-frames 90 \
    >"$home/run.log" 2>&1 || { cat "$home/run.log"; fail "pim exited with $?"; }
  python3 -c "
import struct, sys
data = open(sys.argv[1], 'rb').read()
n = len(data) // 4
print(max((abs(x) for x in struct.unpack('<%df' % n, data[:n * 4])), default=0.0) if n else -1)" "$home/sound.raw"
}

cat >"$home/config/settings.ini" <<'INI'
[sound]
music-volume = 0.8
effects-volume = 1
[window]
width = 800
height = 450
sparkle = lots
INI
peak=$(run)
cat "$home/run.log"
grep -q "window: 800x450 pixels" "$home/run.log" || fail "the window did not open at the size of the settings"
[ "$(grep -c "settings: $home/config/settings.ini line 7: unknown key \"sparkle\"" "$home/run.log")" = 1 ] ||
  fail "the unknown settings line was not reported exactly once with file and line"
grep -q "^sparkle = lots$" "$home/config/settings.ini" || fail "the player's unknown line was dropped"
grep -q "^\[keys\]$" "$home/config/settings.ini" || fail "the settings file was not completed"
grep -q "ALSA lib" "$home/run.log" && fail "audio-library noise reached the console"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.01 else 1)" "$peak" ||
  fail "no sound reached the output (peak $peak)"
echo "music at 0.8: peak $peak"

sed -i 's/^music-volume = .*/music-volume = 0/; s/^effects-volume = .*/effects-volume = 0/' "$home/config/settings.ini"
peak=$(run)
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) == 0 else 1)" "$peak" ||
  fail "sound played at volume 0 (peak $peak)"
echo "volumes at 0: peak $peak"
# SDL's ALSA driver: on a machine without a sound card the console gets one warning and none of
# ALSA's own lines.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=alsa PIM_DATA_DIR="$home" timeout 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$pim" --scene Sandbox --quit-after-frames 5 >"$home/alsa.log" 2>&1 ||
  { cat "$home/alsa.log"; fail "pim without a sound card exited with $?"; }
if grep -q "audio: no audio device opened" "$home/alsa.log"; then
  grep -q "ALSA lib" "$home/alsa.log" && { cat "$home/alsa.log"; fail "ALSA's noise reached the console"; }
  [ "$(grep -c "audio" "$home/alsa.log")" = 1 ] || { cat "$home/alsa.log"; fail "more than one line about sound"; }
  echo "no sound card: one warning"
fi
echo "OK: the window played the sandbox room's sound at the settings' volumes"
