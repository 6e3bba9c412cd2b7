#!/usr/bin/env bash
# Starts Acquilab from a build folder. Instruments are simulated on
# pseudo-terminals (a spectrophotometer answering requests on COM1, a pH meter
# on COM2, the motor burette on COM3 and a pH meter on COM4 that follows the
# titrant it delivers) unless ACQUILAB_PORTS already maps real ones.
# With a display the program's window opens (Acquilab64; ACQUILAB_PROGRAM=acquilab
# for the other build) and the demo configuration is loaded into it through
# acquilab-open. Without one a short acquisition of the demo
# configuration runs headless; its data file is written to the user's data
# folder and shown.
#   scripts/start.sh BUILD-FOLDER [acquilab-cli run options...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
shift || true
cli="$build/src/app/acquilab-cli"
program="$build/src/app/${ACQUILAB_PROGRAM:-acquilab64}"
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

if [ -z "${ACQUILAB_PORTS:-}" ]; then
  "$sim" --device "Jenway IC 7300 (A)" --value titration:0.05:0.9:10:0.5 --link "$work/com1" \
         --device "Hanna pH 30x (pH)" --value titration:2.5:11.5:10:0.5 --link "$work/com2" \
         --burette --link "$work/com3" \
         --device "Hanna pH 30x (pH)" --value burette:0.1:10:0.1 --link "$work/com4" \
         >"$work/sim.log" 2>&1 &
  simpid=$!
  for _ in $(seq 1 50); do
    [ -e "$work/com1" ] && [ -e "$work/com2" ] && [ -e "$work/com3" ] && [ -e "$work/com4" ] && break
    sleep 0.1
  done
  export ACQUILAB_PORTS="1=$work/com1;2=$work/com2;3=$work/com3;4=$work/com4"
  echo "Instruments simulés : COM1 spectrophotomètre Jenway IC 7300 (A), COM2 pH-mètre Hanna pH 30x (pH),"
  echo "  COM3 burette Titronic, COM4 pH-mètre Hanna pH 30x (pH) plongé dans le bécher de la burette"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Like a shortcut starting in the program's folder: the ports' trace and
  # log files are written there.
  cd "$(dirname "$program")"
  "$program" &
  pid=$!
  # The demo configuration goes to the window over its link, as a
  # double-click on an .rs2 file does.
  "$build/src/app/acquilab-open" --program "$program" "$here/resources/demo/Demo.rs2" || true
  wait "$pid"
  exit $?
fi

out="$data/demo-$(date +%Y%m%d-%H%M%S).txt"
ports=()
IFS=';' read -ra mapped <<<"$ACQUILAB_PORTS"
for m in "${mapped[@]}"; do ports+=(--port "$m"); done
echo "Pas d'écran : acquisition de démonstration sans fenêtre vers $out"
"$cli" run --config "$here/resources/demo/Demo.rs2" "${ports[@]}" \
  --journal "$data/RS232.txt" --out "$out" "$@"
cat "$out"
