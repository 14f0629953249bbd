# Sourced by the real-window screenshot scripts (run under xvfb-run): starts pim on a scene in a
# 1280 x 720 window, waits for the window and gives it the keyboard, and defines `shot NAME`,
# which saves the whole screen as $OUT/NAME.png. Sets PID and WIN; pim is stopped on exit.
#
#   . tools/art/window_session.sh
#   start_window PIM SCENE OUT [SETTLE_SECONDS]
start_window() {
  local pim=$1 scene=$2 settle=${4:-1}
  OUT=$3
  mkdir -p "$OUT"
  export SDL_AUDIODRIVER=dummy
  $pim --scene "$scene" --width 1280 --height 720 &
  PID=$!
  trap 'kill $PID 2>/dev/null || true' EXIT
  sleep 3
  WIN=$(xdotool search --sync --pid $PID | head -1)
  xdotool windowactivate --sync $WIN 2>/dev/null || true
  sleep "$settle"
}

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1.png"; }
