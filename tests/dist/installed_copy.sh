#!/usr/bin/env bash
# The game as `cmake --install` lays it out under a prefix of its own: it starts from another
# working directory, opens a mission headless and quits with 0, and it reads the content beside
# its executable (a level broken in the prefix is named from there), never the source tree's.
# The installed menu entry runs that executable and, with the validators installed, the tree
# passes them as a whole (the metainfo finds its entry).
#
# Usage: installed_copy.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$dir/root/usr"
"$cmake" --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$dir/install.log")"

game="$prefix/games/mordane"
data="$prefix/share/games/mordane"
for f in "$game" "$data/sounds.json" "$data/levels/mission_01.json" "$data/levels/mission_20.json" \
    "$data/levels/survival.json" "$data/store/weapons.json" "$data/store/links.json" "$data/store/ads.json" \
    "$prefix/share/applications/mordane.desktop" "$prefix/share/metainfo/net.mordane.game.metainfo.xml" \
    "$prefix/share/man/man6/mordane.6.gz" "$prefix/share/doc/mordane/copyright" \
    "$prefix/share/doc/mordane/changelog.gz"; do
    [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
if [ -e "$build/app/write_icons" ]; then
    for size in 16 22 24 32 48 64 128 256; do
        [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/mordane.png" ] || fail "no ${size}px icon"
    done
fi

entry="$prefix/share/applications/mordane.desktop"
grep -qx "Exec=$game" "$entry" || fail "the installed entry does not run $game: $(grep Exec "$entry")"
if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "installed entry: $out"
    out=$(appstreamcli validate-tree --no-net "$dir/root" 2>&1) || fail "appstreamcli validate-tree: $out"
fi

# From an unrelated folder, with nothing pointing at the content.
mkdir "$dir/elsewhere"
cd "$dir/elsewhere" || fail "cd"
unset MORDANE_CONTENT_DIR
export HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config"
"$game" --version | grep -qx "mordane [0-9.]*" || fail "--version: $("$game" --version 2>&1)"
"$game" --headless --exec "start mission 1; frames 5; assert scene Chapters; quit" >"$dir/run.log" 2>&1 ||
    fail "the installed game did not play mission 1: $(tail -n 5 "$dir/run.log")"
[ -e "$dir/home/data/mordane/profile.db" ] || fail "no profile under \$XDG_DATA_HOME"

echo '{"broken":' >"$data/levels/mission_01.json"
"$game" --headless --profile :memory: --exec quit >"$dir/broken.log" 2>&1
code=$?
[ $code -eq 4 ] || fail "a broken installed level should stop the game with 4, got $code"
grep -q "$data/levels/mission_01.json" "$dir/broken.log" ||
    fail "the error should name the installed file: $(tail -n 3 "$dir/broken.log")"
echo "installed copy passed"
