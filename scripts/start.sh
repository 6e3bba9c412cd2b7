#!/usr/bin/env bash
# Starts Acquilab from a build folder. Without an instrument attached, two
# instruments are simulated on pseudo-terminals (a spectrophotometer answering
# requests and a pH meter) and a short acquisition runs without a window; the
# data file is written to the user's data folder and shown.
#   scripts/start.sh BUILD-FOLDER [acquilab-cli run options...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift || true
cli="$build/src/app/acquilab-cli"
sim="$build/tools/instrument-sim/instrument-sim"
data="${ACQUILAB_DATA_DIR:-${XDG_DOCUMENTS_DIR:-$HOME/Documents}/Curvalis}"
mkdir -p "$data"
work="$(mktemp -d)"
cleanup() {
  [ -n "${simpid:-}" ] && kill "$simpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$sim" --device "Jenway IC 7300 (A)" --value titration:0.05:0.9:10:0.5 --link "$work/com1" \
       --device "Hanna pH 30x (pH)" --value titration:2.5:11.5:10:0.5 --link "$work/com2" \
       >"$work/sim.log" 2>&1 &
simpid=$!
for _ in $(seq 1 50); do
  [ -e "$work/com1" ] && [ -e "$work/com2" ] && break
  sleep 0.1
done

out="$data/demo-$(date +%Y%m%d-%H%M%S).txt"
echo "Acquisition de démonstration (instruments simulés) vers $out"
"$cli" run --config "$here/resources/demo/Demo.rs2" \
  --port "1=$work/com1" --port "2=$work/com2" \
  --journal "$data/RS232.txt" --out "$out" "$@"
cat "$out"
