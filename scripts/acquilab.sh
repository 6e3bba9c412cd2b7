#!/usr/bin/env bash
# Sets up, builds and tests or runs Acquilab on Debian 12.
#   scripts/acquilab.sh test   install what is missing, build, run every test (ctest)
#   scripts/acquilab.sh run    install what is missing, build, start the program
# Run as root on a fresh machine (apt-get is used only for missing packages).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ACQUILAB_BUILD_DIR:-$here/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-serialport-dev libgl-dev xvfb xauth)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$jobs"
}

case "${1:-}" in
  test)
    install_missing
    configure_and_build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
    ;;
  run)
    install_missing
    configure_and_build
    shift
    exec "$here/scripts/start.sh" "$build" "$@"
    ;;
  *)
    echo "usage: $0 test|run" >&2
    exit 2
    ;;
esac
