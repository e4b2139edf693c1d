#!/usr/bin/env bash
# The application menu's entry and the software centres' description pass Debian's validators,
# and agree with each other and with the game: the description launches the entry, the entry's
# icon is the one the icon theme gets, the newest release (there and in the package's changelog)
# is the game's version, and every screenshot it names is one of docs/screenshots, at the size it
# says.
# Skips (77) when a validator is not installed; scripts/deps installs both.
#
# Usage: desktop_files_valid.sh MORDANE SOURCE_DIR
set -u
mordane=$1
dist=$2/dist
shots=$2/docs/screenshots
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
head -n 1 "$dist/changelog" | grep -q "^mordane (${version#mordane }) " ||
    fail "dist/changelog's newest entry is not $version: $(head -n 1 "$dist/changelog")"
# PNG width and height: big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
count=0
while read -r w h url; do
    file="$shots/${url##*/}"
    [ -f "$file" ] || fail "the metainfo shows $url, which is not in docs/screenshots"
    [ "$(png_size "$file")" = "${w}x$h" ] || fail "$file is $(png_size "$file"), the metainfo says ${w}x$h"
    count=$((count + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ $count -gt 0 ] || fail "the metainfo shows no screenshot"
echo "desktop entry and metainfo are valid"
