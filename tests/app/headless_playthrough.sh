#!/usr/bin/env bash
# Plays the real game headless through the executable: boot, the first level, a tap that wins it,
# then a second run on the same data that continues at the next level; a foreign progress file
# and a bad option must not stop it.
set -euo pipefail
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The plain level list: the chapter road has its own playthrough.
echo '{"game_settings": {"categories_on": 0}}' > "$work/plain.json"

cat > "$work/tap_star.json" <<'TOUCHES'
[{"frame": 120, "finger": 0, "phase": "Began", "x": 440, "y": 488},
 {"frame": 122, "finger": 0, "phase": "Ended", "x": 440, "y": 488}]
TOUCHES

"$game" --headless --frames 240 --remote-config "$work/plain.json" --data-dir "$work/data" --touches "$work/tap_star.json" \
    --screenshot "$work/first.png" > "$work/first.log" 2>&1 || fail "first run exited $?"
log="$work/data/analytics.jsonl"
grep -q '"event":"application_loaded"' "$log" || fail "no application_loaded"
grep -q '"event":"level_started","tag":"Level_TapStar","level":1' "$log" || fail "no level_started for level 1"
grep -q '"event":"level_completed","tag":"Level_TapStar","level":1' "$log" || fail "no level_completed"
[ -s "$work/data/data.gd" ] || fail "no data.gd"
[ -s "$work/first.png" ] || fail "no screenshot"

"$game" --headless --frames 60 --remote-config "$work/plain.json" --data-dir "$work/data" > "$work/second.log" 2>&1 || fail "second run exited $?"
grep -q '"event":"level_started","tag":"Level_TapMoon","level":2' "$log" || fail "the second run did not continue"

mkdir -p "$work/foreign"
head -c 300 /dev/urandom > "$work/foreign/data.gd"
"$game" --headless --frames 60 --remote-config "$work/plain.json" --data-dir "$work/foreign" > "$work/foreign.log" 2>&1 || fail "a foreign data.gd stopped the game"
grep -q '"tag":"Level_TapStar","level":1' "$work/foreign/analytics.jsonl" || fail "no fresh start after a foreign data.gd"
ls "$work/foreign" | grep -q '^data.gd.corrupt' || fail "the foreign file was not kept aside"

set +e
"$game" --headless --frames nope > /dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || fail "a bad option exited $code, not 2"
echo "playthrough passed"
