#!/usr/bin/env bash
# Pictures of the main window under Xvfb on a 1600 x 900 screen at the scale
# factors 1, 1.5 and 2, with instruments simulated by instrument-sim (the
# window tests' runs): the empty window, the time scan, the multimeter (and an
# instrument that does not answer), "Ajuster", nine channels, the help, and
# a time scan paused by an instrument that stopped answering, its curve's gap.
#   scripts/screenshots.sh OUTPUT-FOLDER [BUILD-FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:?usage: $0 OUTPUT-FOLDER [BUILD-FOLDER]}" && cd "$1" && pwd)"
build="${2:-$here/build}"
tests=(multimeter_window_tests unsaved_data_window_tests screen_window_tests time_scan_window_tests)
cmake --build "$build" --target "${tests[@]}" -j "$(nproc)"
for scale in 1 1.5 2; do
  for t in "${tests[@]}"; do
    ACQUILAB_SHOT_DIR="$out" QT_SCALE_FACTOR="$scale" QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1600x900x24" "$build/tests/gui/$t" >/dev/null
  done
done
ls "$out"
