#!/usr/bin/env bash
# Set-up, build and run on Debian 12.  ./setup.sh run | test | bench [large]
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-webengine-dev
  libsqlite3-dev libsodium-dev libicu-dev libxlsxwriter-dev libfreexl-dev libzip-dev libpugixml-dev
  fonts-wqy-zenhei qt6-translations-l10n
  nginx curl openssl python3-openpyxl python3-docx python3-xlwt
  libreoffice-writer-nogui
  xvfb openbox x11-utils xdotool
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
}

build() {
  configure
  cmake --build build -j"$(nproc)" "$@"
}

# Chromium inside the web views refuses to run as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

case "${1:-}" in
  run)
    install_packages
    build --target qen_install_set
    build/tools/qen-install dist
    exec dist/Quenvar9
    ;;
  test)
    install_packages
    build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  bench)
    install_packages
    build
    export QT_QPA_PLATFORM=offscreen
    # The generated program folders are kept here and reused by every benchmark and later run.
    export QEN_BENCH_DATA="$PWD/build/bench-data"
    # "large": the benchmarks that take the shared folder run over 1,000,000 customers (made once,
    # about 5 GB and a few minutes) and the deal export writes a million deals; the others keep
    # their own sizes.
    [ "${2:-}" = large ] && export QEN_BENCH_CUSTOMERS=1000000
    # Every benchmark runs even when one before it fails; the failed ones are named at the end.
    failed=()
    for b in build/bench/*; do
      [ -f "$b" ] && [ -x "$b" ] || continue
      echo "== $(basename "$b")"
      rc=0
      "$b" || rc=$?
      [ "$rc" -eq 0 ] || failed+=("$(basename "$b") (exit $rc)")
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "failed benchmarks: ${failed[*]}" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 run|test|bench [large]" >&2
    exit 2
    ;;
esac
