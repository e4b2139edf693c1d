#!/usr/bin/env bash
# The command line's promises, through the real binary: values persist between runs, exit codes
# tell a failed assert (1) from a command that cannot run or a bad command line (2), a headless
# run leaves the settings file alone, and a damaged
# profile stops the game with a message naming it while the file stays byte for byte as it was.
set -u
mordane=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$mordane" --headless --profile "$dir/p.db" --exec "prefs set TotalCash 5" >/dev/null || fail "set"
"$mordane" --headless --profile "$dir/p.db" --exec "assert prefs TotalCash 5" >/dev/null || fail "value did not persist"
err=$("$mordane" --headless --profile "$dir/p.db" --exec "assert prefs TotalCash 6" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "failed assert should exit 1"
case "$err" in *"<exec>:1:"*"expected 6"*"got 5"*) ;; *) fail "assert message: $err" ;; esac
"$mordane" --headless --profile "$dir/p.db" --exec "wait 1; no-such-command" >/dev/null 2>&1
[ $? -eq 2 ] || fail "unknown command should exit 2"
for bad in "--bogus" "--step 0" "--log-level loud" "--script a --exec b"; do
    # shellcheck disable=SC2086 # the words are meant to split
    "$mordane" $bad >/dev/null 2>&1
    code=$?
    [ $code -eq 2 ] || fail "bad command line \"$bad\" should exit 2, exited $code"
done
"$mordane" --version >/dev/null || fail "--version should exit 0"

# A headless run keeps the player's settings in memory: it never writes the settings file.
XDG_CONFIG_HOME="$dir/config" "$mordane" --headless --profile :memory: \
    --exec "set sensitivity 3; bind Jump j; assert setting sensitivity 3; assert setting Jump j" >/dev/null ||
    fail "headless settings"
[ ! -e "$dir/config/mordane/settings.cfg" ] || fail "a headless run wrote the settings file"
err=$("$mordane" --headless --profile :memory: --exec "assert setting sensitivity 3" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a setting's failed assert should exit 1"
case "$err" in *"setting sensitivity: expected 3, got 2"*) ;; *) fail "setting assert message: $err" ;; esac
for bad in "settings get Jmp" "set quality 9" "bind Jump escape"; do
    "$mordane" --headless --profile :memory: --exec "$bad" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "\"$bad\" should exit 2"
done

head -c 4096 /dev/urandom > "$dir/garbage.db"
before=$(sha256sum < "$dir/garbage.db")
err=$("$mordane" --headless --profile "$dir/garbage.db" --exec "prefs get TotalCash" 2>&1 >/dev/null)
[ $? -ne 0 ] || fail "garbage profile should stop the game"
case "$err" in *"$dir/garbage.db"*) ;; *) fail "message should name the file: $err" ;; esac
[ "$(sha256sum < "$dir/garbage.db")" = "$before" ] || fail "garbage profile was changed"
[ ! -e "$dir/garbage.db-wal" ] || fail "a side file was left next to the garbage profile"

: > "$dir/empty.db"
"$mordane" --headless --profile "$dir/empty.db" --exec "prefs get TotalCash" >/dev/null 2>&1 && fail "empty file taken for a new profile"
[ ! -s "$dir/empty.db" ] || fail "empty profile was written to"
# A hurt of no number is refused, not taken as a hit that leaves the player unkillable.
for amount in nan inf -5 1e39; do
    err=$("$mordane" --headless --profile :memory: --exec "start mission 1; wait 1; play hurt $amount" 2>&1 >/dev/null)
    [ $? -eq 2 ] || fail "play hurt $amount should exit 2"
    case "$err" in *"usage: play hurt AMOUNT"*) ;; *) fail "play hurt $amount: $err" ;; esac
done

# A damaged profile names its newest good backup; --restore-backup puts it in place and keeps
# the damaged file beside it, byte for byte.
"$mordane" --headless --profile "$dir/b.db" --exec "prefs set TotalCash 7" >/dev/null || fail "backup: first run"
"$mordane" --headless --profile "$dir/b.db" --exec "prefs set TotalCash 8" >/dev/null || fail "backup: second run"
[ -e "$dir/b.db.backup1" ] || fail "no backup beside the profile"
printf 'scribbled over' | dd of="$dir/b.db" bs=1 seek=0 conv=notrunc 2>/dev/null
damaged=$(sha256sum < "$dir/b.db")
err=$("$mordane" --headless --profile "$dir/b.db" --exec "prefs get TotalCash" 2>&1 >/dev/null)
[ $? -eq 3 ] || fail "damaged profile should exit 3"
case "$err" in *"newest good backup is $dir/b.db.backup1"*"--restore-backup"*) ;; *) fail "no backup named: $err" ;; esac
[ "$(sha256sum < "$dir/b.db")" = "$damaged" ] || fail "damaged profile was changed"
out=$("$mordane" --headless --restore-backup --profile "$dir/b.db" --exec "assert prefs TotalCash 7" 2>&1) || fail "restore: $out"
kept=$(ls "$dir"/b.db.replaced-* 2>/dev/null | head -1)
[ -n "$kept" ] && [ "$(sha256sum < "$kept")" = "$damaged" ] || fail "the damaged file was not kept as it was"
echo "cli checks passed"
