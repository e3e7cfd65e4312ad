#!/usr/bin/env bash
# Plays the real game headless through the executable: the README's headless line (the shipped
# example touches pick the first chapter and its first level and win it); then, on the plain level
# list, the first level won, a second run on the same data that continues at the next level, and a
# foreign progress file and a bad option that must not stop it.
set -euo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
example="$(cd "$(dirname "$0")/../.." && pwd)/tools/examples/win_first_level.json"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The plain level list: the chapter road has its own playthrough.
echo '{"game_settings": {"categories_on": 0}}' > "$work/plain.json"
# LeakSanitizer's tracer sometimes crashes at exit while the software GL driver's threads wind
# down, failing a run that did nothing wrong; the unit tests check for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$game" --headless --frames 420 --data-dir "$work/example" --touches "$example" --screenshot "$work/example.png" \
    > "$work/example.log" 2>&1 || fail "the README's example exited $?"
grep -q '"event":"level_completed","tag":"[^"]*Level_TapStar"' "$work/example/analytics.jsonl" ||
    fail "the README's example did not win the first level"

echo '[{"frame": 120, "finger": 0, "phase": "began", "x": 440, "y": 488},
      {"frame": 122, "finger": 0, "phase": "ended", "x": 440, "y": 488}]' > "$work/tap_star.json"
"$game" --headless --remote-config "$work/plain.json" --frames 240 --data-dir "$work/data" --touches "$work/tap_star.json" \
    --screenshot "$work/first.png" > "$work/first.log" 2>&1 || fail "first run exited $?"
log="$work/data/analytics.jsonl"
grep -q '"event":"application_loaded"' "$log" || fail "no application_loaded"
grep -q '"event":"level_started","tag":"Level_TapStar","level":1' "$log" || fail "no level_started for level 1"
grep -q '"event":"level_completed","tag":"Level_TapStar","level":1' "$log" || fail "no level_completed"
[ -s "$work/data/data.gd" ] || fail "no data.gd"
[ -s "$work/first.png" ] || fail "no screenshot"

"$game" --headless --remote-config "$work/plain.json" --frames 60 --data-dir "$work/data" > "$work/second.log" 2>&1 || fail "second run exited $?"
grep -q '"event":"level_started","tag":"Level_TapMoon","level":2' "$log" || fail "the second run did not continue"

mkdir -p "$work/foreign"
head -c 300 /dev/urandom > "$work/foreign/data.gd"
"$game" --headless --remote-config "$work/plain.json" --frames 60 --data-dir "$work/foreign" > "$work/foreign.log" 2>&1 || fail "a foreign data.gd stopped the game"
grep -q '"tag":"Level_TapStar","level":1' "$work/foreign/analytics.jsonl" || fail "no fresh start after a foreign data.gd"
ls "$work/foreign" | grep -q '^data.gd.corrupt' || fail "the foreign file was not kept aside"

# A level named on the command line plays through the hub, boot skipped.
"$game" --headless --remote-config "$work/plain.json" --frames=30 --data-dir="$work/scene" --scene=Level_DontTap > "$work/scene.log" 2>&1 ||
    fail "--scene exited $?"
grep -q '"event":"level_started","tag":"Level_DontTap"' "$work/scene/analytics.jsonl" || fail "--scene did not play the level"

# A relative RIDDLEBOX_DATA_DIR is taken from the current folder.
(cd "$work" && RIDDLEBOX_DATA_DIR=relative "$game" --headless --remote-config "$work/plain.json" --frames 90 > relative.log 2>&1) ||
    fail "a relative RIDDLEBOX_DATA_DIR exited $?"
[ -s "$work/relative/data.gd" ] || fail "a relative RIDDLEBOX_DATA_DIR was not used"

refused() { # expected-code fragment args...
    local expected=$1 fragment=$2 code=0
    shift 2
    "$game" "$@" > "$work/refused.log" 2>&1 || code=$?
    [ "$code" -eq "$expected" ] || fail "$* exited $code, not $expected"
    grep -q -- "$fragment" "$work/refused.log" || fail "$* did not say \"$fragment\": $(cat "$work/refused.log")"
}
refused 2 "--frames" --headless --frames nope
refused 2 "from 1 to 1000000" --headless --frames 2000000
refused 2 "cannot read the remote configuration" --headless --frames 1 --remote-config "$work"
refused 2 "not a regular file" --headless --frames 1 --touches "$work"
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; refused 1 "no display" --frames 1)
echo "playthrough passed"
