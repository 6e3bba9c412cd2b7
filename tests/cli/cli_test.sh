#!/usr/bin/env bash
# acquilab-cli as a user runs it: outputs and exit codes.
#   cli_test.sh PATH-TO-acquilab-cli DATA-FOLDER
set -u
cli="$1"
data="$2"
failures=0
passed=0

# check NAME EXPECTED-RC EXPECTED-STDOUT -- ARGS...
check() {
  local name="$1" rc_want="$2" out_want="$3"
  shift 4
  local out rc
  out="$("$cli" "$@" 2>/tmp/acq-cli-err.$$)"
  rc=$?
  if [ "$rc" != "$rc_want" ] || { [ -n "$out_want" ] && [ "$out" != "$out_want" ]; }; then
    echo "FAIL $name: rc=$rc (want $rc_want)"
    echo "  got:  $(printf '%q' "$out")"
    echo "  want: $(printf '%q' "$out_want")"
    echo "  err:  $(cat /tmp/acq-cli-err.$$)"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
  rm -f /tmp/acq-cli-err.$$
}

T=$'\t'
wtw=$'02.01.2011  22:57:15|CR||LF|pH 3310|CR||LF|No.sér 08510607|CR||LF||CR||LF|Numéro ID: 1|CR||LF|pH 7.37 17.6°C, AR, +++|CR||LF|_______________________|CR||LF||CR||LF|'

check "WTW 3310 printout" 0 "7.37${T}${T}pH=7.37 ${T}instable${T}-" -- parse --device "WTW 3310" "$wtw"
check "WTW 3310 printout, comma locale" 0 "7.37${T}${T}pH=7,37 ${T}instable${T}-" -- parse --device "WTW 3310" --decimal , "$wtw"
check "reply split in pieces" 0 "7.37${T}${T}pH=7.37 ${T}instable${T}-" -- parse --device "WTW 3310" \
  "02.01.2011  22:57:15|CR||LF|pH 3310|CR||LF|No.s" "ér 08510607|CR||LF||CR||LF|Numéro ID: 1|CR||LF|pH 7.3" \
  "7 17.6°C, AR, +++|CR||LF|_______________________|CR||LF||CR||LF|"
check "conductimeter prefix" 0 "0.00124${T}S/cm${T}σ=1.24 mS/cm${T}instable${T}-" -- \
  parse --device "CONSORT C3010 auto (mS)" "  1.234 mS/cm|CR||LF|  1.240 mS/cm|CR||LF|"
check "range filter" 0 "nan${T}${T}pH=?${T}instable${T}-" -- parse --device "Hanna pH 30x (pH)" "+15.20|CR|"
check "each reply" 0 "12.3456${T}g${T}m=12.3456 g${T}instable${T}-
12.3457${T}g${T}m=12.3457 g${T}instable${T}-" -- parse --device "Ohaus Pioneer" --each "    12.3456 g  |CR||LF|" "    12.3457 g  |CR||LF|"
check "unit" 0 "correct${T}3${T}-3 0 0 0 0 1 0${T}mol/L" -- unit "mol/L"
check "bad unit" 0 "" -- unit "xyz/q"
check "catalogue from a file" 0 "" -- catalogue --ini "$data/catalogue/small.ini"

check "no arguments" 2 "" --
check "unknown command" 2 "" -- frobnicate
check "unknown device" 2 "" -- parse --device "Pas un appareil" "1|CR|"
check "missing file" 2 "" -- parse --ini /nonexistent/RS232.INI --device "WTW 3310" "1|CR|"
check "no reply" 2 "" -- parse --device "WTW 3310"
check "option without value" 2 "" -- parse --device
check "bad decimal" 2 "" -- parse --device "WTW 3310" --decimal ab "1"
check "unit without text" 2 "" -- unit
check "catalogue extra argument" 2 "" -- catalogue extra
check "catalogue empty index" 2 "" -- catalogue --ini "$data/catalogue/import.ini.absent"

count=$("$cli" catalogue | wc -l)
if [ "$count" = 115 ]; then passed=$((passed + 1)); else echo "FAIL catalogue count: $count"; failures=$((failures + 1)); fi
order=$("$cli" catalogue | cut -f1 | grep -n -E '^(BuretteRS232|OCD218 USB \(C\)|OPH218 USB \(pH\))$' | tr '\n' ' ')
if [ "$order" = "3:BuretteRS232 64:OCD218 USB (C) 68:OPH218 USB (pH) " ]; then passed=$((passed + 1)); else echo "FAIL catalogue order: $order"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
