#!/usr/bin/env bash
# The installed tree, as `cmake --install` makes it under a temporary prefix:
# every file of the programs and of the desktop is there, the desktop entries
# and the AppStream data pass their validators, and the installed programs use
# it as installed: acquilab-cli reads the shipped catalogue and keeps its
# journal in the user's folder, nothing is written into the tree, and a .rs2 file opened by its file type
# (xdg-open) is loaded by the installed acquilab64 through acquilab-open.
# Run under Xvfb: xdg-open looks a file's type up only with a display.
#   install_test.sh BUILD-FOLDER APP-ID
set -u
build="$1"
app_id="$2"
work="$(mktemp -d)"
prefix="$work/usr"
passed=0
failures=0
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ok() { passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() { # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@" >"$work/check.log" 2>&1; then ok; else fail "$what: $(cat "$work/check.log")"; fi
}
# Waits up to 20 s for a condition (a command).
wait_for() {
  for _ in $(seq 1 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

for component in program simulators; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >"$work/install.log" 2>&1 ||
    { echo "FAIL cmake --install $component: $(cat "$work/install.log")"; exit 1; }
done

# ---- Every file of the installed tree --------------------------------------
share="$prefix/share"
expected=(
  bin/acquilab64 bin/acquilab bin/acquilab-cli bin/acquilab-open bin/instrument-sim bin/analysis-peer
  share/acquilab/RS232.INI share/acquilab/help/index.html share/acquilab/help/help.css
  share/acquilab/help/en/index.html share/acquilab/help/en/topic-4.html
  "share/applications/$app_id.desktop" share/applications/acquilab64-rs2.desktop
  share/mime/packages/acquilab64-rs2.xml "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg" share/icons/hicolor/scalable/mimetypes/application-x-acquilab64-rs2.svg
  share/man/man1/acquilab-cli.1.gz share/man/man1/acquilab-open.1.gz share/man/man1/acquilab64.1.gz
  share/man/man1/acquilab.1.gz share/man/man1/instrument-sim.1.gz share/man/man1/analysis-peer.1.gz
  share/doc/acquilab/copyright share/doc/acquilab/changelog.gz
  share/doc/acquilab-simulators/copyright share/doc/acquilab-simulators/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"
             "share/icons/hicolor/${size}x$size/mimetypes/application-x-acquilab64-rs2.png")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] && ok || fail "missing from the installed tree: $f"
done
for p in acquilab64 acquilab acquilab-cli acquilab-open instrument-sim analysis-peer; do
  [ -x "$prefix/bin/$p" ] && ok || fail "bin/$p is not executable"
done
for lib in OrigaMeterUSB64 OrigaMeterUSB ProgrammationSYSAM_SP5; do
  compgen -G "$prefix/lib*/acquilab-simulators/vendor/lib$lib.so" >/dev/null && ok || fail "lib$lib.so not installed"
done
cmp -s "$prefix/share/acquilab/help/index.html" "$(dirname "$0")/../../resources/help/index.html" && ok ||
  fail "installed help differs from resources/help"
# The icons are the sizes they claim.
for size in 16 48 256; do
  got=$(od -An -tu1 -j16 -N8 "$share/icons/hicolor/${size}x$size/apps/$app_id.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x$size" ] && ok || fail "icon ${size}x$size is $got"
done
# The man pages are readable.
for page in acquilab-cli acquilab-open; do
  check "man page $page" sh -c "gzip -dc '$share/man/man1/$page.1.gz' | grep -q '^\\.SH SYNOPSIS'"
done

# ---- Validators ---------------------------------------------------------
check "desktop-file-validate $app_id.desktop" desktop-file-validate "$share/applications/$app_id.desktop"
check "desktop-file-validate acquilab64-rs2.desktop" desktop-file-validate "$share/applications/acquilab64-rs2.desktop"
grep -qx 'Categories=Education;Science;Chemistry;' "$share/applications/$app_id.desktop" && ok ||
  fail "the menu entry's categories"
check "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
check "update-mime-database" update-mime-database "$share/mime"
check "update-desktop-database" update-desktop-database "$share/applications"

# ---- The installed programs, for a user of their own --------------------------
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_DIRS="$share" PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The installed catalogue gains an instrument that the built-in copy lacks: a
# pH meter under another name.
ini="$prefix/share/acquilab/RS232.INI"
awk -v cr=$'\r' '{ print } /^\[Index\]\r?$/ { print "900=pH-metre installe" cr }' "$ini" >"$work/ini" &&
  awk -v cr=$'\r' '/^\[/ { inside = ($0 ~ /^\[Hanna pH 30x \(pH\)\]/) }
                   inside && !/^\[/ { body = body $0 "\n" }
                   END { printf "[pH-metre installe]%s\n%s", cr, body }' "$ini" >>"$work/ini" &&
  cp "$work/ini" "$ini" || fail "cannot add an instrument to the installed catalogue"
touch "$work/before-run"

"$prefix/bin/instrument-sim" --ini "$ini" --value constant:7.02 --device "Hanna pH 30x (pH)" --link "$work/com1" \
  --device "pH-metre installe" --link "$work/com2" >"$work/sim.log" 2>&1 &
pids+=($!)
wait_for test -e "$work/com2" || fail "instrument-sim did not start: $(cat "$work/sim.log")"
config() { # config FILE MODE DEVICE COM
  printf '[Acquisition]\r\nDeltat=2\r\nDuree=60\r\nNvoies=1\r\nMode=%s\r\nNom0=%s\r\nCOM0=%s\r\n[Balayage]\r\nBeep=0\r\nAbscisse=0\r\n' \
    "$2" "$3" "$4" >"$1"
}

# acquilab-cli: the instrument of the installed catalogue, the run's journal
# beside its output (never in the installed tree).
config "$work/scan.rs2" 0 "pH-metre installe" 2
acquilab-cli run --config "$work/scan.rs2" --port "2=$work/com2" --duration 2 --deltat 1 \
  --out "$work/data.txt" >"$work/cli.log" 2>&1
rc=$?
[ $rc = 0 ] && ok || fail "installed acquilab-cli run exit $rc: $(cat "$work/cli.log")"
[ "$(sed -n 3p "$work/data.txt" 2>/dev/null | tr -d '\r')" = $'0\t7.02' ] && ok ||
  fail "acquilab-cli's data: $(cat "$work/data.txt" 2>/dev/null)"
journal="$work/data.txt.journal.txt"
[ -s "$journal" ] && ok || fail "no journal beside the run's output ($journal)"

# The file type: the system's database gives *.rs2 the installed type, whose
# default program is the installed entry.
config "$work/essai.rs2" 1 "Hanna pH 30x (pH)" 1
type=$(xdg-mime query filetype "$work/essai.rs2" 2>&1)
[ "$type" = application/x-acquilab64-rs2 ] && ok || fail "xdg-mime query filetype: $type"
default=$(xdg-mime query default application/x-acquilab64-rs2 2>&1)
[ "$default" = acquilab64-rs2.desktop ] && ok || fail "xdg-mime query default: $default"

# acquilab64 from its installed path; xdg-open hands it the file through
# acquilab-open; the program's configuration saved over its link is the file's.
export ACQUILAB_PORTS="1=$work/com1"
"$prefix/bin/acquilab64" >"$work/program.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/acquilab-link/acquilab64" ||
  fail "the installed acquilab64 does not serve its link: $(cat "$work/program.log")"
check "xdg-open essai.rs2" xdg-open "$work/essai.rs2"
check "CONFIG|SAVE over the link" acquilab-open --macro "CONFIG|SAVE($work/saved.rs2)"
# The program answers at once and carries the order out afterwards.
wait_for test -s "$work/saved.rs2" || fail "no configuration saved over the link"
for key in 'Mode=1' 'Deltat=2' 'Nom0=Hanna pH 30x (pH)'; do
  tr -d '\r' <"$work/saved.rs2" 2>/dev/null | grep -qxF "$key" && ok || fail "the program did not load essai.rs2 ($key)"
done

# Nothing was written into the installed tree.
written=$(find "$prefix" -newer "$work/before-run" -print)
[ -z "$written" ] && ok || fail "written into the installed tree: $written"

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
