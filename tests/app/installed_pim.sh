#!/usr/bin/env bash
# Installs the build into a temporary prefix, then starts the installed `pim` headless from the
# root directory: it must find its data in <prefix>/share/pim, and the desktop entry and icon
# must be where desktops look for them.
set -u
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install"; }
for f in bin/pim share/pim/scenes/index.json share/pim/icon/pim.svg share/applications/pim.desktop \
         share/icons/hicolor/scalable/apps/pim.svg; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=pim$' "$prefix/share/applications/pim.desktop" || fail "the desktop entry does not start pim"
grep -q '^Icon=pim$' "$prefix/share/applications/pim.desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/pim.desktop" || fail "desktop-file-validate"
fi
cd /
out=$(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PIM_DATA_DIR="$prefix/home" \
      "$prefix/bin/pim" --screenshot "$prefix/shot.png" --frames 2 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || fail "the installed pim exited with $status"
echo "$out" | grep -q "game data in $prefix/share/pim" || fail "the installed pim did not use $prefix/share/pim"
[ -s "$prefix/shot.png" ] || fail "no screenshot"
help=$(PIM_DATA_DIR="$prefix/home" "$prefix/bin/pim" --help)
for line in "game data   $prefix/share/pim" "settings    $prefix/home/config/settings.ini" \
            "save        $prefix/home/store.sqlite" "to play     Start, MainMenu" "test-only   " "--fullscreen" "--data-dir"; do
  echo "$help" | grep -qF -- "$line" || { echo "$help"; fail "--help lacks \"$line\""; }
done
"$prefix/bin/pim" --version | grep -qE '^pim [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
bad=$("$prefix/bin/pim" --scene NoSuchScene --screenshot "$prefix/x.png" 2>&1)
[ $? -eq 2 ] || fail "a bad scene did not stop with status 2"
echo "$bad" | grep -q 'no scene "NoSuchScene"; scenes to play: Start, MainMenu' || { echo "$bad"; fail "a bad scene does not list the scenes"; }
ls "$prefix/home/state/logs/"pim-*.log >/dev/null 2>&1 || fail "no log file in the state directory"
echo "OK: installed into $prefix, started from /, found its data and wrote its log"
