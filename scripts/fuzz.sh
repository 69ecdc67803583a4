#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target (60)] [target ...]   (default: every target)
# Each run starts from fuzz/corpus/<target>/ plus what earlier runs found (build-fuzz/corpus/);
# a crash stops the script with a non-zero status, the input left as build-fuzz/<target>-crash-*.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_PER_TARGET="${1:-60}"
shift || true

"$ROOT/scripts/deps.sh" --fuzz
EXTRA=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_FUZZ=ON -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF)
command -v ccache >/dev/null && EXTRA+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang-19 CXX=clang++-19 cmake -S "$ROOT" -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
ninja -C "$BUILD" fuzz_targets >&2

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for seeds in "$ROOT"/fuzz/corpus/*/; do TARGETS+=("$(basename "$seeds")"); done
fi

export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/bin/llvm-symbolizer-19}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${SECONDS_PER_TARGET}s" >&2
  "$BUILD/fuzz/$target" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$BUILD/$target-" "$corpus" "$ROOT/fuzz/corpus/$target"
done
