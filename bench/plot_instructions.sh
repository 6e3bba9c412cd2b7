#!/usr/bin/env bash
# Instructions of one full repaint of the plot (9 x 2048 joined points) and of
# its minimal QPainter reference, counted by callgrind in the same run: steadier
# than times on a shared machine.
#   bench/plot_instructions.sh [BUILD-FOLDER] [REPAINTS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
count="${2:-20}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for size in 1600x900 window; do
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/$size.%p" \
    "$build/bench/plot_bench" --repaints "$count" "$size" >/dev/null 2>&1
  total() { grep -l "^desc: Trigger: Client Request: $1" "$out/$size".* | xargs grep -h '^totals:' | awk '{print $2}'; }
  program=$(total program)
  reference=$(total reference)
  awk -v s="$size" -v n="$count" -v p="$program" -v r="$reference" 'BEGIN {
    printf "%-9s program %6.2f M instructions per repaint, reference %6.2f M, ratio %.2f\n",
           s, p / n / 1e6, r / n / 1e6, p / r }'
done
