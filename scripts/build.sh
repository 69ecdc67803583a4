#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize]; prints the build folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"
EXTRA=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  BUILD="$ROOT/build-sanitize"
  EXTRA=(-DCMAKE_BUILD_TYPE=Debug -DQF_SANITIZE=ON -DQF_BUILD_BENCH=OFF)
fi
command -v ccache >/dev/null && EXTRA+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# One configure and build of a folder at a time: a second run beside this one (two
# scripts/test at once) waits here instead of rewriting the same build files.
mkdir -p "$BUILD"
exec 9>"$BUILD/.build.lock"
flock 9
cmake -S "$ROOT" -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
ninja -C "$BUILD" >&2
echo "$BUILD"
