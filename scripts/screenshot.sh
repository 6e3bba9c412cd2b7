#!/usr/bin/env bash
# Takes docs/main-window.png: the main window under Xvfb during a time scan
# of two instruments simulated by instrument-sim (the window test's run).
#   scripts/screenshot.sh [BUILD-FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target main_window_tests -j "$(nproc)"
ACQUILAB_SCREENSHOT="$here/docs/main-window.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1400x900x24" \
  "$build/tests/gui/main_window_tests" timeScanShowsLabelsGridAndPlot
echo "$here/docs/main-window.png"
