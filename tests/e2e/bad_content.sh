#!/usr/bin/env bash
# Files that once crashed or hung the game at start-up: each, put in place of mission 1, must stop
# the game at once (exit 4) with a message naming the file and its line.
set -u
mordane=$1
source_dir=$2
limit_ms=${3:-1000} # sanitizer builds start the game several times slower
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$source_dir/content" "$dir/content"
level="$dir/content/levels/mission_01.json"
for bad in "$source_dir"/tests/content/bad_files/*.json; do
    name=$(basename "$bad")
    cp "$bad" "$level"
    start=$(date +%s%N)
    err=$(MORDANE_CONTENT_DIR="$dir/content" timeout 10 "$mordane" --headless --profile :memory: --exec quit 2>&1 >/dev/null)
    rc=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ $rc -eq 4 ] || fail "$name: exit $rc, expected 4 ($err)"
    case "$err" in *"mission_01.json:"[0-9]*) ;; *) fail "$name: no FILE:LINE in: $err" ;; esac
    [ $ms -lt "$limit_ms" ] || fail "$name: took $ms ms"
    echo "$name: refused in $ms ms: ${err#*damaged: }"
done
echo "bad content checks passed"
