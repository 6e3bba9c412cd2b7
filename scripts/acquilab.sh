#!/usr/bin/env bash
# Sets up, builds and tests or runs Acquilab on Debian 12.
#   scripts/acquilab.sh test   install what is missing, build, run every test (ctest),
#                              then the checked build: core and integration tests
#                              under AddressSanitizer and UndefinedBehaviorSanitizer
#                              and each fuzz harness over its corpus and a short while
#   scripts/acquilab.sh run    install what is missing, build, start the program
#   scripts/acquilab.sh package  install what is missing, build, and make the
#                              Debian packages acquilab and acquilab-simulators
#                              in the build folder (cpack -G DEB)
# Run as root on a fresh machine (apt-get is used only for missing packages).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ACQUILAB_BUILD_DIR:-$here/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev xvfb xauth
          # lupdate and lrelease, and their CMake functions (Qt6LinguistTools)
          qt6-l10n-tools qt6-tools-dev
          # the installed tree's test: the desktop's validators and databases,
          # and xdg-open with the file-type lookup of a desktop without session
          desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl)
# The checked build's compiler, its sanitizer and libFuzzer runtimes, and the
# symbolizer of their reports.
checked_packages=(clang libclang-rt-14-dev llvm-14)
# CPack's Debian packages: dpkg-shlibdeps finds the runtime dependencies of
# the programs, which file tells apart.
package_packages=(dpkg-dev file)

install_missing() {
  local missing=()
  for p in "$@"; do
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

# The checked build (clang): everything but the windows, with AddressSanitizer
# and UndefinedBehaviorSanitizer, and the fuzz harnesses. Any report fails.
checked_build_and_test() {
  local checked="${ACQUILAB_CHECKED_BUILD_DIR:-$build-checked}"
  cmake -S "$here" -B "$checked" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DACQUILAB_SANITIZE=ON -DACQUILAB_BUILD_FUZZ=ON \
        -DACQUILAB_BUILD_WINDOWS=OFF -DACQUILAB_BUILD_BENCH=OFF
  cmake --build "$checked" -j "$jobs"
  local symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
  [ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir "$checked" --output-on-failure -j "$jobs" --timeout 900
}

case "${1:-}" in
  test)
    install_missing "${packages[@]}" "${checked_packages[@]}"
    configure_and_build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
    checked_build_and_test
    ;;
  run)
    install_missing "${packages[@]}"
    configure_and_build
    shift
    exec "$here/scripts/start.sh" "$build" "$@"
    ;;
  package)
    install_missing "${packages[@]}" "${package_packages[@]}"
    configure_and_build
    (cd "$build" && cpack -G DEB)
    ls "$build"/*.deb
    ;;
  *)
    echo "usage: $0 test|run|package" >&2
    exit 2
    ;;
esac
