#!/usr/bin/env bash
# The game in a real window: the main menu, the mode menu, mission 1 and the pause menu are
# photographed through the console's `screenshot` and the pictures checked (a scene with the HUD;
# readable text on the menus). A bad settings file is named with its line, kept aside, and the
# game still starts on the defaults.
#
# Usage: window_screenshot.sh MORDANE xvfb|offscreen
#   xvfb       an X server of our own (Xvfb picks a free display)
#   offscreen  SDL's offscreen driver, no X at all
# Leaves the pictures in $MORDANE_SHOT_DIR/MODE when that is set (for a look), else in a temp folder.
set -u
mordane=$1
mode=${2:-xvfb}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
out=${MORDANE_SHOT_DIR:-$dir/shots}/$mode
mkdir -p "$out" "$dir/config/mordane"
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL ($mode): $*"; exit 1; }

export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
if [ "$mode" = xvfb ]; then
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps installs it)"; exit 77; }
    exec 3>"$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    exec 3>&-
    [ -s "$dir/display" ] || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
    export DISPLAY=":$(head -n1 "$dir/display")"
else
    export SDL_VIDEODRIVER=offscreen
    unset DISPLAY
fi

# A settings file with a bad line: reported with its path and line, moved aside, defaults used.
settings="$dir/config/mordane/settings.cfg"
printf 'sensitivity=1.5\nquality=9\n' > "$settings"

start=$(date +%s%N)
"$mordane" --window 1280x720 --profile :memory: --exec "frames 3; assert panel MainMenu; wait 0.2; screenshot $out/main.png; click Play; \
assert panel InventoryMenu; wait 0.5; screenshot $out/shop.png; click Play; \
assert panel ModeMenu; click SelectMode(1); wait 0.2; screenshot $out/modes.png; start mission 1; wait 1; \
screenshot $out/mission.png; render profile on; wait 0.2; render stats; open Menus/GamePauseMenu; wait 0.5; screenshot $out/menu.png; \
assert panel PausedMenu; quit" >"$dir/out.log" 2>"$dir/err.log"
code=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ $code -eq 0 ] || fail "the game exited $code: $(cat "$dir/err.log" "$dir/out.log" | tail -n 20)"

grep -q "$settings:2: quality" "$dir/err.log" ||
    fail "the bad settings line was not named: $(cat "$dir/err.log")"
[ ! -e "$settings" ] || fail "the bad settings file was left in place"
ls "$dir/config/mordane/" | grep -q '^settings.cfg.bad-' || fail "the bad settings file was not kept aside"
grep -q "First frame drawn" "$dir/out.log" || fail "no frame was drawn"
grep -q "solid=.* ui=" "$dir/out.log" || fail "render stats printed no pass times: $(grep -i scene= "$dir/out.log")"

# The main menu's quit ends the window's loop as a normal exit; the script's last line never runs.
"$mordane" --window 640x360 --profile :memory: --exec "frames 3; click Quit; click Yes; wait 5; \
assert panel StillRunningAfterQuit" >"$dir/quit.log" 2>&1 || fail "the quit button: $(tail -n 5 "$dir/quit.log")"

# A rewarded video in a level: the ad over everything, with its countdown.
"$mordane" --window 1280x720 --profile :memory: --exec "frames 3; start mission 1; play invulnerable on; wait 2.5; \
click WatchVideoButton; wait 1; assert panel Advertisement; screenshot $out/ad.png; quit" >"$dir/ad.log" 2>&1 ||
    fail "the rewarded video: $(tail -n 5 "$dir/ad.log")"

python3 "$here/png_check.py" mission "$out/mission.png" 1280x720 || fail "the mission shot"
python3 "$here/png_check.py" menu "$out/menu.png" 1280x720 || fail "the menu shot"
python3 "$here/png_check.py" menu "$out/modes.png" 1280x720 || fail "the mode menu shot"
python3 "$here/png_check.py" menu "$out/shop.png" 1280x720 || fail "the weapon shop shot"
python3 "$here/png_check.py" menu "$out/main.png" 1280x720 || fail "the main menu shot"
python3 "$here/png_check.py" menu "$out/ad.png" 1280x720 || fail "the ad shot"
grep "First frame drawn" "$dir/out.log"
echo "window checks passed ($mode, ${ms} ms)"
