#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing).
# Usage: scripts/deps.sh [--fuzz]   (--fuzz: also the clang toolchain of scripts/fuzz.sh)
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libssl-dev
  zlib1g-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libcurl4-openssl-dev libenet-dev libpugixml-dev nlohmann-json3-dev libfribidi-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-league-spartan
  libgtest-dev libgmock-dev libbenchmark-dev
  help2man librsvg2-bin desktop-file-utils appstream systemd
)
[ "${1:-}" = "--fuzz" ] && PACKAGES+=(clang-19 libclang-rt-19-dev llvm-19)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
