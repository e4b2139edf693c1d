#!/usr/bin/env bash
# The application menu's entry and the software centres' description pass Debian's validators,
# and agree with each other and with the game: the description launches the entry, the entry's
# icon is the one the icon theme gets, and the newest release is the game's version.
# Skips (77) when a validator is not installed; scripts/deps installs both.
#
# Usage: desktop_files_valid.sh MORDANE SOURCE_DIR
set -u
mordane=$1
dist=$2/dist
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps installs it)"; exit 77; }
done

desktop="$dist/mordane.desktop"
metainfo="$dist/net.mordane.game.metainfo.xml"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"

grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
grep -qx "Icon=mordane" "$desktop" || fail "the entry's icon is not the installed mordane.png"
grep -qx "Exec=mordane" "$desktop" || fail "the entry does not run mordane"
version=$("$mordane" --version) || fail "--version"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "mordane $newest" = "$version" ] || fail "the newest release is $newest, the game says $version"
echo "desktop entry and metainfo are valid"
