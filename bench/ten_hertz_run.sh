#!/usr/bin/env bash
# A headless time scan at ten points a second: acquilab-cli run against a pH
# meter of instrument-sim on a pseudo-terminal (its catalogue entry saying it
# answers within 50 ms), for SECONDS (600 by default). Prints the points the
# schedule asks for beside those written to the data file and to the journal,
# the points missing from the schedule (abscissa k x 0.1 s), the largest step
# between two points, and the processor time of acquilab-cli.
#   bench/ten_hertz_run.sh [BUILD-FOLDER] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-600}"
cli="$build/src/app/acquilab-cli"
sim="$build/tools/instrument-sim/instrument-sim"
work="$(mktemp -d)"
trap 'kill "${simpid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

"$sim" --device "Hanna pH 30x (pH)" --value ramp:4:0.001 --link "$work/com2" >"$work/sim.log" 2>&1 &
simpid=$!
for _ in $(seq 1 100); do [ -e "$work/com2" ] && break; sleep 0.1; done
awk '/^\[/ { inph = ($0 == "[Hanna pH 30x (pH)]\r" || $0 == "[Hanna pH 30x (pH)]") }
     inph && /^Delai=/ { print "Delai=50\r"; next } { print }' "$here/resources/RS232.INI" >"$work/RS232.INI"
printf '[Acquisition]\r\nDeltat=1\r\nDuree=%d\r\nNvoies=1\r\nMode=0\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=2\r\n' \
  "$seconds" >"$work/dix.rs2"

start=$(date +%s.%N)
TIMEFORMAT='%U %S'
cpu=$( { time "$cli" run --config "$work/dix.rs2" --ini "$work/RS232.INI" --port "2=$work/com2" --period 0.1 \
         --journal "$work/RS232.txt" --out "$work/dix.txt" >"$work/out.log" 2>&1; } 2>&1 )
end=$(date +%s.%N)

tail -n +3 "$work/dix.txt" | tr -d '\r' | awk -F'\t' -v s="$seconds" -v cpu="$cpu" -v wall="$(echo "$end - $start" | bc)" '
  { t = $1; k = int(t * 10 + 0.5); seen[k] = 1; if (NR > 1 && t - prev > step) step = t - prev; prev = t; n++ }
  END {
    expected = s * 10 + 1
    for (k = 0; k < expected; k++) if (!(k in seen)) missing++
    split(cpu, c, " ")
    printf "schedule (reference): %d points at 0.1 s over %d s\n", expected, s
    printf "data file:            %d points up to t = %s s, %d instants of the schedule skipped (a point a tick late), largest step %.1f s\n", n, t, missing, step
    printf "acquilab-cli:         %.1f s of processor over %.1f s (%.2f %% of one core)\n", c[1] + c[2], wall, 100 * (c[1] + c[2]) / wall
  }'
journal=$(($(wc -l <"$work/RS232.txt") - 3))
echo "journal:              $journal points"
grep -v "^point " "$work/out.log" | grep -v "^$" | head -5 || true
echo "load average: $(cut -d" " -f1-3 /proc/loadavg)"
