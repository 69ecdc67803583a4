#!/usr/bin/env bash
# The real executable: a headless run from the splash to the main menu, twice on one folder.
set -euo pipefail
BIN="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
for run in 1 2; do
  "$BIN" --headless --run-for 5 --data-dir "$DIR/data" --seed 3 2>"$DIR/log$run"
  grep -q "^scene loaded: SplashScreen$" "$DIR/log$run"
  grep -q "^scene loaded: MainMenu$" "$DIR/log$run"
  [ "$(grep -c '^scene loaded:' "$DIR/log$run")" -eq 2 ]
done
test -s "$DIR/data/settings.sqlite"
"$BIN" --headless --run-for 1 --scene NoSuchScene --data-dir "$DIR/data" 2>/dev/null && exit 1
"$BIN" --bogus 2>/dev/null && exit 1
"$BIN" --help | grep -q -- "--run-for"
echo "headless run: ok"
