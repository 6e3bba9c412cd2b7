#!/usr/bin/env bash
# Runs one fuzz harness over its stored corpus (every input must pass), then
# for a bounded time on new inputs grown from it in a scratch folder.
#   run_fuzz.sh HARNESS CORPUS-FOLDER WORK-FOLDER SECONDS
set -euo pipefail
harness="$1" corpus="$2" work="$3" seconds="$4"

rm -rf "$work"
mkdir -p "$work/new" "$work/artifacts"
# Hangs count as findings: no input may take ten seconds.
options=(-timeout=10 -rss_limit_mb=2048 -max_len=8192 -artifact_prefix="$work/artifacts/")

echo "== $(basename "$harness"): stored corpus"
"$harness" "${options[@]}" -runs=0 "$corpus"
echo "== $(basename "$harness"): ${seconds} s on new inputs"
"$harness" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/new" "$corpus"
