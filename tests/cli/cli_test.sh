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

# check_err NAME EXPECTED-RC TEXT-IN-STDERR -- ARGS...
check_err() {
  local name="$1" rc_want="$2" err_want="$3"
  shift 4
  local err rc
  err="$("$cli" "$@" 2>&1 >/dev/null)"
  rc=$?
  if [ "$rc" != "$rc_want" ] || [[ "$err" != *"$err_want"* ]]; then
    echo "FAIL $name: rc=$rc (want $rc_want)"
    echo "  err:  $(printf '%q' "$err")"
    echo "  want: $(printf '%q' "$err_want")"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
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
# Replies that give no value, read as readReply reads them (the same rows as
# the core's reply tests): no copy of the value before, error words shown,
# overflows marked.
nv="nan${T}${T}pH=?${T}instable${T}-"
check "a reply without a number is no value" 0 "7.01${T}${T}pH=7.01 ${T}instable${T}-
$nv
7.03${T}${T}pH=7.03 ${T}instable${T}-
$nv
7.05${T}${T}pH=7.05 ${T}instable${T}-
$nv" -- parse --device "Hanna pH 30x (pH)" --each -- "7.01|CR|" "ERR|CR|" "7.03|CR|" "----|CR|" "7.05|CR|" "|CR||LF|"
check "error word and its code" 0 "nan${T}${T}pH=Err 3${T}instable${T}-" -- parse --device "Hanna pH 30x (pH)" "Err 3|CR|"
check "error code glued, sent on its own" 0 "nan${T}${T}pH=Err1${T}instable${T}-" -- \
  parse --device "Hanna HI 9017 (pH)" "Err1|CR||LF|"
check "balance overload" 0 "nan${T}g${T}m=H${T}instable${T}-" -- parse --device "Sartorius" "       H        |CR||LF|"
check "number inside a word" 0 "$nv" -- parse --device "Hanna pH 30x (pH)" "xx5yy|CR|"
check "twenty-three digits" 0 "nan${T}${T}pH=?${T}instable${T}depassement" -- \
  parse --device "Hanna pH 30x (pH)" "99999999999999999999999|CR|"
check "inf" 0 "nan${T}${T}pH=?${T}instable${T}depassement" -- parse --device "Hanna pH 30x (pH)" "inf|CR|"
check "exponent beyond the doubles" 0 "nan${T}V${T}U=?${T}instable${T}depassement" -- \
  parse --device "Meterman 38XR" "1E400|CR||LF|"
check "reply starting with -- after the end of options" 0 "$nv" -- parse --device "Hanna pH 30x (pH)" -- "----|CR|"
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

# Damaged files as a user meets them: the catalogue (--ini) and a configuration.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shipped="$(dirname "$0")/../../resources/RS232.INI"
# Cut in the middle of the index: the entries it still names have no section
# and take the defaults of a device.
head -c 2000 "$shipped" >"$work/index-coupe.ini"
# Cut in the middle of a device's section: the keys that are gone take their defaults.
sed -n '1,/^\[Hanna pH 30x (pH)\]/p' "$shipped" >"$work/section-coupee.ini"
printf 'LireCoeffUnite=0\r\nNom=pH\r\nSymb' >>"$work/section-coupee.ini"
# Bytes of every value, no index line among them.
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 20000; i++) printf "%c", int(rand() * 256) }' </dev/null >"$work/binaire.ini"
: >"$work/vide.ini"
check "catalogue cut in its index" 0 "" -- catalogue --ini "$work/index-coupe.ini"
[ "$("$cli" catalogue --ini "$work/index-coupe.ini" | grep -c '^BAUSCH Spectronic 501/601 (A)'"$T")" = 1 ] \
  && passed=$((passed + 1)) || { echo "FAIL cut index: entry missing"; failures=$((failures + 1)); }
check "catalogue cut in a section" 0 "" -- catalogue --ini "$work/section-coupee.ini"
check "device of a cut section" 0 "" -- parse --ini "$work/section-coupee.ini" --device "Hanna pH 30x (pH)" "+7.02|CR|"
check_err "catalogue of binary garbage" 2 "Impossible : $work/binaire.ini non trouvé" -- catalogue --ini "$work/binaire.ini"
check_err "empty catalogue" 2 "Impossible : $work/vide.ini non trouvé" -- catalogue --ini "$work/vide.ini"
check_err "parse with an empty catalogue" 2 "Impossible : $work/vide.ini non trouvé" -- \
  parse --ini "$work/vide.ini" --device "WTW 3310" "1|CR|"

# A configuration that cannot be used is refused before any port is opened;
# absurd numbers take their keys' defaults and the run goes on to its ports.
printf '[Acquisition]\r\nDeltat=2\r\nDuree=4\r\nNvoies=2\r\nMode=0\r\nNom0=Jenway IC 7300 (A)\r\nCOM0=1\r\nNom1=Hanna pH 3' \
  >"$work/coupee.rs2"
LC_ALL=C awk 'BEGIN { srand(11); for (i = 0; i < 3000; i++) printf "%c", int(rand() * 256) }' </dev/null >"$work/binaire.rs2"
: >"$work/vide.rs2"
printf '[Acquisition]\r\nNvoies=99\r\nNom0=Hanna pH 30x (pH)\r\n' >"$work/voies.rs2"
printf '[Acquisition]\r\nDeltat=-7\r\nDuree=99999999999999999999\r\nNvoies=1\r\nMode=42\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=0\r\n[Balayage]\r\nBeep=-3\r\nAbscisse=9\r\n' \
  >"$work/absurde.rs2"
for f in coupee binaire vide voies; do
  check_err "configuration $f" 2 "configuration $work/$f.rs2 illisible" -- \
    run --config "$work/$f.rs2" --port "1=$work/rien" --out "$work/x.txt" --journal "$work/RS232.txt"
done
check_err "configuration with absurd numbers" 3 "voie 1 (Hanna pH 30x (pH)) : port COM1 introuvable" -- \
  run --config "$work/absurde.rs2" --port "1=$work/rien" --out "$work/x.txt" --journal "$work/RS232.txt"
check_err "run with a garbage catalogue" 2 "Impossible : $work/binaire.ini non trouvé" -- \
  run --config "$work/absurde.rs2" --ini "$work/binaire.ini" --out "$work/x.txt"
[ -e "$work/x.txt" ] && { echo "FAIL a data file was written from a damaged configuration"; failures=$((failures + 1)); } \
  || passed=$((passed + 1))

count=$("$cli" catalogue | wc -l)
if [ "$count" = 115 ]; then passed=$((passed + 1)); else echo "FAIL catalogue count: $count"; failures=$((failures + 1)); fi
order=$("$cli" catalogue | cut -f1 | grep -n -E '^(BuretteRS232|OCD218 USB \(C\)|OPH218 USB \(pH\))$' | tr '\n' ' ')
if [ "$order" = "3:BuretteRS232 64:OCD218 USB (C) 68:OPH218 USB (pH) " ]; then passed=$((passed + 1)); else echo "FAIL catalogue order: $order"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
