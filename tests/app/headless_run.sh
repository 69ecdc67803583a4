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
# A data folder that cannot be one: exit 2 with a line saying so.
touch "$DIR/file"
for bad in "$DIR/file" "$DIR/file/sub" ""; do
  status=0
  "$BIN" --headless --run-for 1 --data-dir "$bad" 2>"$DIR/err" >/dev/null || status=$?
  [ "$status" -eq 2 ]
  grep -q "data" "$DIR/err"
  ! grep -qi "terminate\|filesystem_error" "$DIR/err"
done
# A data folder whose cache cannot be made still starts, saying why.
mkdir -p "$DIR/odd" && touch "$DIR/odd/cache"
"$BIN" --headless --run-for 1 --data-dir "$DIR/odd" 2>"$DIR/err"
grep -q "cannot create .*/odd/cache" "$DIR/err"
"$BIN" --headless --run-for 1 --data-dir "$DIR/file" 2>"$DIR/err" && exit 1
[ "$(wc -l <"$DIR/err")" -eq 1 ]
grep -q "^cannot use .*/file as the data folder: " "$DIR/err"
"$BIN" --help | grep -q -- "--run-for"
echo "headless run: ok"
