#!/bin/bash
# Renders every shipped level headless with the game's own renderer into docs/levels/<Level>.png
# (after two seconds of play: the start door open, the guards on their rounds).
#
#   tools/levels/render_previews.sh [build/ci/src/app/pim/pim]
set -e
cd "$(dirname "$0")/../.."
PIM=${1:-build/ci/src/app/pim/pim}
mkdir -p docs/levels
for level in $(python3 -c "import sys; sys.path.insert(0, 'tools/levels'); import check_levels as c; print(' '.join(c.level_scenes('assets')))"); do
  "$PIM" --data-dir assets --scene "$level" --screenshot "docs/levels/$level.png" --frames 120 >/dev/null
  echo "docs/levels/$level.png"
done
