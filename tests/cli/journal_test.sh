#!/usr/bin/env bash
# acquilab-cli run and recover as a user meets them when a run is cut short:
# signals at any moment, an instrument that never answers, a run killed and
# recovered from its journal, two runs at once, a journal held by another
# run, a data file that cannot be written, the options refused.
#   journal_test.sh BUILD-FOLDER
set -u
build="$1"
cli="$build/src/app/acquilab-cli"
sim="$build/tools/instrument-sim/instrument-sim"
work="$(mktemp -d)"
passed=0
failures=0
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ok() { passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
cr=$'\r'
T=$'\t'

# wait_for SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS.
wait_for() {
  local limit=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -ge "$limit" ] && return 1
    sleep 0.05
  done
}
points_in() { [ -e "$1" ] && [ "$(($(wc -l <"$1") - 3))" -ge "$2" ]; }
exists() { [ -e "$1" ]; }

"$sim" --device "Hanna pH 30x (pH)" --value constant:7.02 --link "$work/com2" \
       --device "CRISON 2002 (pH)" --value constant:4.01 --link "$work/com6" >"$work/sim.log" 2>&1 &
pids+=($!)
# A pseudo-terminal nobody answers on: an instrument switched off.
python3 -c 'import os, pty, sys, time
m, s = pty.openpty()
os.symlink(os.ttyname(s), sys.argv[1])
time.sleep(600)' "$work/com5" &
pids+=($!)
wait_for 10 exists "$work/com2" && wait_for 10 exists "$work/com6" && wait_for 10 exists "$work/com5" \
  || { echo "FAIL simulated instruments did not start"; exit 1; }

config() {  # config FILE PERIOD DURATION DEVICE COM
  printf '[Acquisition]\r\nDeltat=%s\r\nDuree=%s\r\nNvoies=1\r\nMode=0\r\nNom0=%s\r\nCOM0=%s\r\n[Balayage]\r\nBeep=0\r\nAbscisse=0\r\n' \
    "$2" "$3" "$4" "$5" >"$1"
}
config "$work/long.rs2" 1 600 "Hanna pH 30x (pH)" 2
ports=(--port "2=$work/com2" --port "5=$work/com5" --port "6=$work/com6")

# SIGINT and SIGTERM during a ten-minute run: the run ends within a second,
# the points are in the data file, the journal is finished, exit 0.
for sig in INT TERM; do
  out="$work/sig-$sig.txt"
  "$cli" run --config "$work/long.rs2" "${ports[@]}" --out "$out" >"$work/sig.log" 2>&1 &
  run=$!
  pids+=($run)
  wait_for 20 points_in "$out.journal.txt" 3 || fail "SIG$sig: no point journalled: $(cat "$work/sig.log")"
  sent=$(date +%s%N)
  kill -"$sig" "$run"
  wait "$run"
  rc=$?
  took=$((($(date +%s%N) - sent) / 1000000))
  [ "$rc" = 0 ] && ok || fail "SIG$sig exit $rc: $(cat "$work/sig.log")"
  [ "$took" -lt 1000 ] && ok || fail "SIG$sig: the run took $took ms to end"
  n=$(($(wc -l <"$out") - 2))
  [ "$n" -ge 3 ] && ok || fail "SIG$sig: $n points in the data file"
  [ "$(sed -n 3p "$out")" = "0${T}7.02${cr}" ] && ok || fail "SIG$sig: first point $(sed -n 3p "$out" | cat -A)"
  tail -n +2 "$out.journal.txt" | cmp -s - "$out" && ok || fail "SIG$sig: journal and data file differ"
  [ -e "$out.journal.txt.encours" ] && fail "SIG$sig: the journal is still marked as going on" || ok
  grep -q "Interrompu" "$work/sig.log" && ok || fail "SIG$sig: not said"
done

# A signal while the instrument has never answered: the run ends at once,
# no point, no data file, exit 3.
config "$work/muet-long.rs2" 1 600 "Hanna pH 30x (pH)" 5
"$cli" run --config "$work/muet-long.rs2" "${ports[@]}" --out "$work/tot.txt" >"$work/tot.log" 2>&1 &
run=$!
pids+=($run)
wait_for 20 grep -q "Pas de réponse" "$work/tot.log" || fail "silent run: no reply not said: $(cat "$work/tot.log")"
sent=$(date +%s%N)
kill -INT "$run"
wait "$run"
rc=$?
took=$((($(date +%s%N) - sent) / 1000000))
[ "$rc" = 3 ] && ok || fail "signal to a silent run: exit $rc: $(cat "$work/tot.log")"
[ "$took" -lt 1000 ] && ok || fail "signal to a silent run: $took ms to end"
[ -e "$work/tot.txt" ] && fail "signal to a silent run: an empty data file was written" || ok

# An instrument silent throughout: no point, exit 3, no data file, and an
# earlier file of that name stays as it was.
config "$work/muet.rs2" 1 2 "Hanna pH 30x (pH)" 5
echo "earlier data" >"$work/muet.txt"
"$cli" run --config "$work/muet.rs2" "${ports[@]}" --out "$work/muet.txt" >"$work/muet.log" 2>&1
rc=$?
[ "$rc" = 3 ] && ok || fail "silent instrument exit $rc: $(cat "$work/muet.log")"
[ "$(cat "$work/muet.txt")" = "earlier data" ] && ok || fail "silent instrument: the earlier file was replaced"
grep -q "Aucun point" "$work/muet.log" && ok || fail "silent instrument: not said: $(cat "$work/muet.log")"

# A run killed outright keeps its journal, marked; recover writes its points
# as a data file; the next run of the same output keeps it under a dated name.
out="$work/tue.txt"
"$cli" run --config "$work/long.rs2" "${ports[@]}" --out "$out" >"$work/tue.log" 2>&1 &
run=$!
pids+=($run)
wait_for 20 points_in "$out.journal.txt" 3 || fail "killed run: no point journalled"
kill -KILL "$run"
wait "$run" 2>/dev/null
[ -e "$out.journal.txt.encours" ] && ok || fail "killed run: the journal is not marked as going on"
[ -e "$out" ] && fail "killed run: a data file exists" || ok
journalled=$(($(wc -l <"$out.journal.txt") - 3))
"$cli" recover "$out.journal.txt" "$work/recupere.csv" >"$work/rec.log" 2>&1
rc=$?
[ "$rc" = 0 ] && ok || fail "recover exit $rc: $(cat "$work/rec.log")"
[ "$(sed -n 1p "$work/recupere.csv")" = "t${T}pH" ] && ok || fail "recover: header $(sed -n 1p "$work/recupere.csv")"
[ "$(sed -n 3p "$work/recupere.csv")" = "0${T}7.02" ] && ok || fail "recover: first point $(sed -n 3p "$work/recupere.csv")"
[ "$(($(wc -l <"$work/recupere.csv") - 2))" = "$journalled" ] && ok || fail "recover: not the $journalled points journalled"
config "$work/court.rs2" 1 2 "Hanna pH 30x (pH)" 2
"$cli" run --config "$work/court.rs2" "${ports[@]}" --out "$out" >"$work/tue2.log" 2>&1
rc=$?
[ "$rc" = 0 ] && ok || fail "run after a killed one: exit $rc: $(cat "$work/tue2.log")"
kept=$(ls "$work"/tue.txt.journal-*.txt 2>/dev/null | head -1)
[ -n "$kept" ] && ok || fail "the killed run's journal was not kept: $(ls "$work")"
[ -n "$kept" ] && [ "$(($(wc -l <"$kept") - 3))" = "$journalled" ] && ok || fail "the kept journal lost points"
grep -q "gardée dans $kept" "$work/tue2.log" && ok || fail "where the killed run went is not said: $(cat "$work/tue2.log")"

# Two runs at once, without --journal: each has a journal of its own named
# for its output, holding only its own points.
config "$work/a.rs2" 1 4 "Hanna pH 30x (pH)" 2
config "$work/b.rs2" 1 4 "CRISON 2002 (pH)" 6
"$cli" run --config "$work/a.rs2" "${ports[@]}" --out "$work/a.txt" >"$work/a.log" 2>&1 &
ra=$!
"$cli" run --config "$work/b.rs2" "${ports[@]}" --out "$work/b.txt" >"$work/b.log" 2>&1
rb=$?
wait "$ra"
rca=$?
[ "$rca" = 0 ] && [ "$rb" = 0 ] && ok || fail "two runs: exits $rca $rb: $(cat "$work/a.log" "$work/b.log")"
tail -n +4 "$work/a.txt.journal.txt" | cut -f2 | sort -u | tr -d '\r' | grep -qx "7.02" && ok || fail "journal a: $(cat "$work/a.txt.journal.txt")"
[ "$(tail -n +4 "$work/b.txt.journal.txt" | cut -f2 | tr -d '\r' | sort -u)" = "4.01" ] && ok || fail "journal b mixed: $(cat "$work/b.txt.journal.txt")"
[ "$(tail -n +4 "$work/a.txt.journal.txt" | cut -f2 | tr -d '\r' | sort -u)" = "7.02" ] && ok || fail "journal a mixed"

# A journal another run holds is refused, with the holder's process said.
"$cli" run --config "$work/long.rs2" "${ports[@]}" --out "$work/tient.txt" --journal "$work/commun.txt" \
  >"$work/tient.log" 2>&1 &
holder=$!
pids+=($holder)
wait_for 20 points_in "$work/commun.txt" 1 || fail "holder: no point: $(cat "$work/tient.log")"
"$cli" run --config "$work/court.rs2" "${ports[@]}" --out "$work/second.txt" --journal "$work/commun.txt" \
  >"$work/second.log" 2>&1
rc=$?
[ "$rc" = 2 ] && ok || fail "second writer exit $rc: $(cat "$work/second.log")"
grep -q "Le journal $work/commun.txt est déjà utilisé par un autre programme (processus $holder)" "$work/second.log" \
  && ok || fail "second writer message: $(cat "$work/second.log")"
kill -INT "$holder"
wait "$holder"

# A data file that cannot be written: exit 1, the reason said, the points
# kept in the journal moved aside under a dated name.
"$cli" run --config "$work/court.rs2" "${ports[@]}" --out "$work/absent/data.txt" --journal "$work/perdu.txt" \
  >"$work/perdu.log" 2>&1
rc=$?
[ "$rc" = 1 ] && ok || fail "failed write exit $rc: $(cat "$work/perdu.log")"
grep -q "Erreur d'écriture de $work/absent/data.txt (fichier ou dossier inexistant)" "$work/perdu.log" \
  && ok || fail "failed write message: $(cat "$work/perdu.log")"
ls "$work"/perdu-*.txt >/dev/null 2>&1 && ok || fail "the points of a failed write were not kept"

# A period below the devices' delays is raised, and said with its number.
config "$work/lent.rs2" 1 4 "CRISON 2002 (pH)" 6
"$cli" run --config "$work/lent.rs2" "${ports[@]}" --out "$work/lent.txt" >"$work/lent.log" 2>&1
rc=$?
[ "$rc" = 0 ] && ok || fail "slow device exit $rc: $(cat "$work/lent.log")"
grep -q "période portée à 3 s : délais des appareils" "$work/lent.log" && ok || fail "raised period not said: $(cat "$work/lent.log")"
[ "$(sed -n 4p "$work/lent.txt" | cut -f1)" = "3" ] && ok || fail "second point not at 3 s: $(cat "$work/lent.txt")"

# Options and configurations refused with their reasons.
for sep in ";" "ab" "" "."$'\n'; do
  "$cli" run --config "$work/court.rs2" "${ports[@]}" --out "$work/x.txt" --decimal "$sep" >/dev/null 2>&1
  rc=$?
  [ "$rc" = 2 ] && ok || fail "--decimal $(printf '%q' "$sep") gave $rc"
done
printf '[Acquisition]\r\nNvoies=12\r\nNom0=Hanna pH 30x (pH)\r\n' >"$work/douze.rs2"
"$cli" run --config "$work/douze.rs2" "${ports[@]}" --out "$work/x.txt" >"$work/douze.log" 2>&1
grep -q "illisible (Nvoies=12 : 1 à 9 voies)" "$work/douze.log" && ok || fail "Nvoies cause: $(cat "$work/douze.log")"
printf '[Acquisition]\r\nNvoies=1\r\nNom0=Pas un appareil\r\n' >"$work/inconnu.rs2"
"$cli" run --config "$work/inconnu.rs2" "${ports[@]}" --out "$work/x.txt" >"$work/inconnu.log" 2>&1
grep -q "illisible (Nom0=Pas un appareil : appareil inconnu)" "$work/inconnu.log" && ok || fail "device cause: $(cat "$work/inconnu.log")"
printf '[Acquisition]\r\nDeltat=1\r\nDuree=1e20\r\nNvoies=1\r\nMode=9\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=999\r\n' >"$work/hors.rs2"
"$cli" run --config "$work/hors.rs2" "${ports[@]}" --duration 2 --out "$work/x.txt" >"$work/hors.log" 2>&1
[ "$(grep -c "Valeurs hors limites" "$work/hors.log")" = 1 ] && ok || fail "replaced values not said once: $(cat "$work/hors.log")"
grep -q "Valeurs hors limites remplacées dans $work/hors.rs2 : Duree=1e20 (128), Mode=9 (0), COM0=999 (1)" "$work/hors.log" \
  && ok || fail "replaced values: $(cat "$work/hors.log")"
"$cli" recover "$work/absent.txt" "$work/x.txt" >"$work/rec2.log" 2>&1
rc=$?
[ "$rc" = 2 ] && grep -q "illisible (fichier ou dossier inexistant)" "$work/rec2.log" && ok || fail "recover of a missing journal: $rc $(cat "$work/rec2.log")"

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
