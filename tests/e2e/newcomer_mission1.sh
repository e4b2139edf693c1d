#!/usr/bin/env bash
# A newcomer clears the first mission with the starting pistol: the newcomer bot (a human's
# reaction, turn rate, settling aim and sight of the screen only) plays it on five seeds and must
# clear at least four. The whole table is scripts/bot-table.
set -u
mordane=$1
cleared=0
for seed in 1 2 3 4 5; do
    line=$("$mordane" --headless --log-level off --bot newcomer --mission 1 --seed "$seed")
    echo "$line"
    case "$line" in *": cleared in "*) cleared=$((cleared + 1)) ;; esac
done
echo "cleared $cleared of 5"
[ "$cleared" -ge 4 ] || { echo "FAIL: the first mission is too hard for a newcomer"; exit 1; }
