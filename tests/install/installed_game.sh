#!/usr/bin/env bash
# Installs into a temporary prefix and checks the launcher, the AppStream data and the relay's
# service; moves the prefix and starts the installed game headless from another folder; a
# broken assets folder stops the game with one line naming the folder.
# Usage: installed_game.sh CMAKE BUILD_DIR BUILD_TREE_GAME WITH_RELAY(0/1)
set -euo pipefail
CMAKE="$1" BUILD="$2" TREE_GAME="$3" WITH_RELAY="$4"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
ID=org.quillfang.Quillfang

"$CMAKE" --install "$BUILD" --prefix "$DIR/first" >/dev/null
if [ "$WITH_RELAY" = 1 ]; then
  systemd-analyze verify --man=no "$DIR/first/lib/systemd/system/quillfang-relay.service"
fi
mv "$DIR/first" "$DIR/moved"
P="$DIR/moved"

for f in bin/quillfang share/quillfang/languages/en.xml share/applications/$ID.desktop \
  share/metainfo/$ID.metainfo.xml share/icons/hicolor/scalable/apps/$ID.svg \
  share/icons/hicolor/48x48/apps/$ID.png share/icons/hicolor/256x256/apps/$ID.png \
  share/man/man6/quillfang.6.gz; do
  [ -s "$P/$f" ] || { echo "not installed: $f"; exit 1; }
done
if [ "$WITH_RELAY" = 1 ]; then
  for f in bin/quillfang-relay share/man/man8/quillfang-relay.8.gz \
    lib/systemd/system/quillfang-relay.service etc/quillfang/relay.conf; do
    [ -s "$P/$f" ] || { echo "not installed: $f"; exit 1; }
  done
  UNIT="$P/lib/systemd/system/quillfang-relay.service"
  grep -qxF "EnvironmentFile=$DIR/first/etc/quillfang/relay.conf" "$UNIT"
  grep -qxF "ExecStart=$DIR/first/bin/quillfang-relay --bind \${BIND} --port \${PORT} --max-peers \${MAX_PEERS}" "$UNIT"
  grep -qxF "DynamicUser=yes" "$UNIT"
  # The service's command, on the configured address (and a free port).
  BIND="$(sed -n 's/^BIND=//p' "$P/etc/quillfang/relay.conf")"
  MAX_PEERS="$(sed -n 's/^MAX_PEERS=//p' "$P/etc/quillfang/relay.conf")"
  "$P/bin/quillfang-relay" --bind "$BIND" --port 0 --max-peers "$MAX_PEERS" >"$DIR/relay.log" 2>&1 &
  RELAY=$!
  for _ in $(seq 50); do
    grep -q "^listening on $BIND:" "$DIR/relay.log" && break
    sleep 0.1
  done
  kill "$RELAY"
  wait "$RELAY" || true
  grep -q "^listening on $BIND:" "$DIR/relay.log"
fi
desktop-file-validate "$P/share/applications/$ID.desktop"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" >/dev/null
zcat "$P/share/man/man6/quillfang.6.gz" >"$DIR/manual"
grep -q "headless" "$DIR/manual"

mkdir "$DIR/elsewhere"
cd "$DIR/elsewhere"
"$P/bin/quillfang" --headless --run-for 5 --data-dir "$DIR/data" --seed 3 2>"$DIR/log"
grep -q "^scene loaded: MainMenu$" "$DIR/log"

# An incomplete installed folder is reported, not papered over by the build tree's.
rm "$P/share/quillfang/languages/en.xml"
status=0
"$P/bin/quillfang" --headless --run-for 5 --data-dir "$DIR/data" 2>"$DIR/log" || status=$?
[ "$status" -eq 2 ]
[ "$(wc -l <"$DIR/log")" -eq 1 ]
grep -q "^error: .*$P/share/quillfang .*incomplete" "$DIR/log"

# A build-tree game pointed at a missing folder by its setting names that folder.
printf '[assets]\ndir = %s\n' "$DIR/no-assets" >"$DIR/missing.ini"
status=0
"$TREE_GAME" --headless --run-for 5 --data-dir "$DIR/data" --config "$DIR/missing.ini" \
  2>"$DIR/log" || status=$?
[ "$status" -eq 2 ]
[ "$(wc -l <"$DIR/log")" -eq 1 ]
grep -q "^error: no game assets folder at $DIR/no-assets (nor at .*/share/quillfang)$" "$DIR/log"
echo "installed game: ok"
