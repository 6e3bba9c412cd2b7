#!/usr/bin/env bash
# acquilab-cli run against simulated instruments on pseudo-terminals: the
# data files and the journal it writes, and its refusals.
#   run_test.sh BUILD-FOLDER
set -u
build="$1"
cli="$build/src/app/acquilab-cli"
sim="$build/tools/instrument-sim/instrument-sim"
work="$(mktemp -d)"
passed=0
failures=0
cleanup() {
  [ -n "${simpid:-}" ] && kill "$simpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ok() { passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# expect_line FILE LINE-NUMBER TEXT (TEXT without the line end)
expect_line() {
  local got
  got="$(sed -n "${2}p" "$1")"
  if [ "$got" = "$3" ]; then ok; else fail "$1 line $2: $(printf '%q' "$got") want $(printf '%q' "$3")"; fi
}

"$sim" --device "Jenway IC 7300 (A)" --value constant:0.5 --link "$work/com1" \
       --device "Hanna pH 30x (pH)" --value constant:7.02 --link "$work/com2" >"$work/sim.log" 2>&1 &
simpid=$!
for _ in $(seq 1 100); do
  [ -e "$work/com1" ] && [ -e "$work/com2" ] && break
  sleep 0.1
done

printf '[Acquisition]\r\nDeltat=2\r\nDuree=4\r\nNvoies=2\r\nMode=0\r\nNom0=Jenway IC 7300 (A)\r\nCOM0=1\r\nNom1=Hanna pH 30x (pH)\r\nCOM1=2\r\n[Balayage]\r\nBeep=0\r\nAbscisse=0\r\n' >"$work/two.rs2"
ports=(--port "1=$work/com1" --port "2=$work/com2")
cr=$'\r'
T=$'\t'

# A spreadsheet .txt: CR LF, tabs, "." whatever the locale.
"$cli" run --config "$work/two.rs2" "${ports[@]}" --decimal , --journal "$work/RS232.txt" \
  --out "$work/data.txt" >"$work/out.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "run .txt exit $rc: $(cat "$work/out.log")"
expect_line "$work/data.txt" 1 "t${T}A${T}pH${cr}"
expect_line "$work/data.txt" 2 "s${T}${T}${cr}"
expect_line "$work/data.txt" 3 "0${T}0.5${T}7.02${cr}"
expect_line "$work/data.txt" 4 "2${T}0.5${T}7.02${cr}"
# The run ends with the first point at or past the duration.
last=$(tail -n 1 "$work/data.txt" | cut -f1)
[ "${last%$cr}" -ge 4 ] && ok || fail "data.txt ends at t=$last"
# The journal: its first line, then the same lines as the data file.
expect_line "$work/RS232.txt" 1 "Appareils RS232 3.20 10/01/2024${cr}"
tail -n +2 "$work/RS232.txt" | cmp -s - "$work/data.txt" && ok || fail "RS232.txt differs from data.txt"

# A spreadsheet .csv: LF only.
"$cli" run --config "$work/two.rs2" "${ports[@]}" --duration 2 --journal "$work/RS232.txt" \
  --out "$work/data.csv" >"$work/out.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "run .csv exit $rc: $(cat "$work/out.log")"
expect_line "$work/data.csv" 1 "t${T}A${T}pH"
expect_line "$work/data.csv" 3 "0${T}0.5${T}7.02"
grep -q "$cr" "$work/data.csv" && fail "data.csv holds a CR" || ok

# The analysis program's .cw3: Windows-1252, CR LF, the locale's separator.
"$cli" run --config "$work/two.rs2" "${ports[@]}" --duration 2 --decimal , --journal "$work/RS232.txt" \
  --out "$work/data.cw3" >"$work/out.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "run .cw3 exit $rc: $(cat "$work/out.log")"
expect_line "$work/data.cw3" 1 "QUIMBREL CURVALIS WINDOWS 1.0${cr}"
expect_line "$work/data.cw3" 2 $'\xa3'"3 NOM VAR${cr}"
first=$(grep -a -A1 "^&[0-9]* VALEUR VAR" "$work/data.cw3" | tail -1)
[ "$first" = "0 0,5 7,02${cr}" ] && ok || { fail "cw3 first point: $(printf '%q' "$first")"; cat -A "$work/data.cw3" | head -40; cat "$work/out.log"; }

# Ten points a second: the pH meter's catalogue entry says it answers within
# 50 ms, so a period of 0.1 s is allowed; the abscissas are tenths.
awk '/^\[/ { inph = ($0 == "[Hanna pH 30x (pH)]\r" || $0 == "[Hanna pH 30x (pH)]") }
     inph && /^Delai=/ { print "Delai=50\r"; next } { print }' \
  "$(dirname "$0")/../../resources/RS232.INI" >"$work/rapide.INI"
printf '[Acquisition]\r\nDeltat=1\r\nDuree=3\r\nNvoies=1\r\nMode=0\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=2\r\n' >"$work/rapide.rs2"
"$cli" run --config "$work/rapide.rs2" --ini "$work/rapide.INI" --port "2=$work/com2" --period 0.1 \
  --journal "$work/RS232.txt" --out "$work/rapide.txt" >"$work/out.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "10 Hz run exit $rc: $(cat "$work/out.log")"
grep -q "portée" "$work/out.log" && fail "10 Hz period raised: $(cat "$work/out.log")" || ok
expect_line "$work/rapide.txt" 3 "0${T}7.02${cr}"
tail -n +3 "$work/rapide.txt" | tr -d '\r' | awk -F'\t' '
  $1 !~ /^[0-9]+(\.[0-9])?$/ { print "not tenths: " $0; bad = 1 }
  NR > 1 && $1 <= t { print "not increasing at " $0; bad = 1 }
  { t = $1; n = NR }
  END { if (n < 20 || t < 3) { print n " points up to " t; bad = 1 }; exit bad }' \
  && ok || fail "10 Hz points: $(head -c 600 "$work/rapide.txt")"
# With the catalogue's 500 ms the same period is raised to 0.6 s, and said.
"$cli" run --config "$work/rapide.rs2" --port "2=$work/com2" --deltat 0,1 --duration 2 \
  --journal "$work/RS232.txt" --out "$work/lent.txt" >"$work/out.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "raised run exit $rc: $(cat "$work/out.log")"
grep -q "période portée à 0.6 s : délais des appareils" "$work/out.log" && ok || fail "no raise said: $(cat "$work/out.log")"
second=$(sed -n 4p "$work/lent.txt" | cut -f1)
awk -v t="$second" 'BEGIN { exit !(t >= 0.6 && t <= 0.8) }' && ok || fail "second point at $second, not about 0.6 s"
# A period between tenths and seconds is refused.
"$cli" run --config "$work/rapide.rs2" --port "2=$work/com2" --period 1.5 --out "$work/x.txt" >"$work/out.log" 2>&1
[ $? = 2 ] && ok || fail "--period 1.5 accepted: $(cat "$work/out.log")"

# Master-device mode: each message of the balance on COM3 is a point, the pH
# meter is read with it; the duration ends the run.
"$sim" --device "Ohaus Pioneer" --value ramp:1:1 --period 700 --link "$work/com3" >"$work/sim3.log" 2>&1 &
sim3=$!
for _ in $(seq 1 100); do [ -e "$work/com3" ] && break; sleep 0.1; done
printf '[Acquisition]\r\nDeltat=1\r\nDuree=5\r\nNvoies=2\r\nMode=2\r\nNom0=Ohaus Pioneer\r\nCOM0=3\r\nNom1=Hanna pH 30x (pH)\r\nCOM1=2\r\n[Balayage]\r\nBeep=0\r\nAbscisse=1\r\n' >"$work/master.rs2"
"$cli" run --config "$work/master.rs2" --port "3=$work/com3" --port "2=$work/com2" --journal "$work/RS232.txt" \
  --out "$work/master.txt" >"$work/out.log" 2>&1
rc=$?
kill "$sim3" 2>/dev/null
[ $rc = 0 ] && ok || fail "master run exit $rc: $(cat "$work/out.log")"
expect_line "$work/master.txt" 1 "num${T}m${T}pH${cr}"
expect_line "$work/master.txt" 3 "1${T}$(sed -n 3p "$work/master.txt" | cut -f2)${T}7.02${cr}"
mlines=$(wc -l <"$work/master.txt")
[ "$mlines" -ge 5 ] && ok || fail "master.txt has $mlines lines"

# A titration: the simulated burette on COM4 (1 mL, filled at once) and a pH
# meter on COM5 following it (0.5 mL of 0.1 mol/L acid by 0.1 mol/L base).
# The catalogue's burette adds 0.1 to 0.5 mL at a time.
sed -e 's/^dVMin=1E-2/dVMin=0.1/' -e 's/^dVMax=1$/dVMax=0.5/' -e 's/^sensibilite=1E-2/sensibilite=0.5/' \
  "$(dirname "$0")/../../resources/RS232.INI" >"$work/RS232.INI"
"$sim" --burette --capacity 1 --fill-time 0 --link "$work/com4" \
       --device "Hanna pH 30x (pH)" --value burette:0.1:0.5:0.1 --link "$work/com5" >"$work/sim4.log" 2>&1 &
sim4=$!
for _ in $(seq 1 100); do [ -e "$work/com4" ] && [ -e "$work/com5" ] && break; sleep 0.1; done
printf '[Acquisition]\r\nDeltat=1\r\nDuree=60\r\nNvoies=1\r\nMode=4\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=5\r\n' >"$work/titrage.rs2"
"$cli" run --config "$work/titrage.rs2" --ini "$work/RS232.INI" --port "4=$work/com4" --port "5=$work/com5" \
  --burette 4 --journal "$work/RS232.txt" --out "$work/titrage.txt" >"$work/out.log" 2>&1
rc=$?
kill "$sim4" 2>/dev/null
[ $rc = 0 ] && ok || fail "titration exit $rc: $(cat "$work/out.log")"
expect_line "$work/titrage.txt" 1 "V${T}pH${cr}"
expect_line "$work/titrage.txt" 2 "mL${T}${cr}"
# From 0 mL at pH 1 up past 95 % of the burette, the volume always growing,
# the pH basic at the end.
tail -n +3 "$work/titrage.txt" | tr -d '\r' | awk -F'\t' '
  NR == 1 && ($1 != 0 || $2 < 0.95 || $2 > 1.05) { print "first point " $0; bad = 1 }
  NR > 1 && $1 <= v { print "volume not growing at " $0; bad = 1 }
  { v = $1; ph = $2; n = NR }
  END { if (n < 6 || v <= 0.95 || v > 1.0001 || ph < 11) { print n " points, last " v " " ph; bad = 1 }; exit bad }' \
  && ok || fail "titration curve: $(cat "$work/titrage.txt")"

# Refusals: a missing configuration, a port with nothing behind it.
"$cli" run --config "$work/absent.rs2" --out "$work/x.txt" >/dev/null 2>&1
rc=$?
[ $rc = 2 ] && ok || fail "missing configuration gave $rc"
"$cli" run --config "$work/two.rs2" --port "1=$work/nothing" --port "2=$work/com2" --out "$work/x.txt" \
  --journal "$work/RS232.txt" >"$work/out.log" 2>&1
rc=$?
[ $rc = 3 ] && ok || fail "unusable port gave $rc: $(cat "$work/out.log")"
grep -q "introuvable" "$work/out.log" && ok || fail "no message for the unusable port"
[ -e "$work/x.txt" ] && fail "a data file was written after a refusal" || ok

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
