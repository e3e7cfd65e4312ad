#!/usr/bin/env bash
# Plays the chapter road of the real game headless through the executable, by touches: the chapter
# list, a chapter's level list, a win, next, a hint and a skip through simulated rewarded adverts,
# the chapter-unlock popup, the advert-level offer, an unlock by points, an unlock by advert, the
# menu button and the back button; then a second run on the same data finds the progress kept. A
# third run, on the record with the gift screen and the daily bonus on, collects the day's bonus and
# takes the extra points of the gift screen after a first win.
set -euo pipefail
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
# LeakSanitizer's tracer can crash at exit while the software GL driver winds down; the unit tests
# check for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Screen pixels from the bottom left on the 640 x 1136 window (twice the 320 x 568 reference view).
cat > "$work/road.json" <<'TOUCHES'
[
 {"frame": 200, "finger": 0, "phase": "began", "x": 180, "y": 688},
 {"frame": 202, "finger": 0, "phase": "ended", "x": 180, "y": 688},
 {"frame": 260, "finger": 0, "phase": "began", "x": 148, "y": 666},
 {"frame": 262, "finger": 0, "phase": "ended", "x": 148, "y": 666},
 {"frame": 340, "finger": 0, "phase": "began", "x": 440, "y": 488},
 {"frame": 342, "finger": 0, "phase": "ended", "x": 440, "y": 488},
 {"frame": 440, "finger": 0, "phase": "began", "x": 320, "y": 180},
 {"frame": 442, "finger": 0, "phase": "ended", "x": 320, "y": 180},
 {"frame": 560, "finger": 0, "phase": "began", "x": 572, "y": 1068},
 {"frame": 562, "finger": 0, "phase": "ended", "x": 572, "y": 1068},
 {"frame": 780, "finger": 0, "phase": "began", "x": 520, "y": 798},
 {"frame": 782, "finger": 0, "phase": "ended", "x": 520, "y": 798},
 {"frame": 880, "finger": 0, "phase": "began", "x": 320, "y": 180},
 {"frame": 882, "finger": 0, "phase": "ended", "x": 320, "y": 180},
 {"frame": 920, "finger": 0, "phase": "began", "x": 444, "y": 368},
 {"frame": 922, "finger": 0, "phase": "ended", "x": 444, "y": 368},
 {"frame": 1000, "finger": 0, "phase": "began", "x": 320, "y": 388},
 {"frame": 1002, "finger": 0, "phase": "ended", "x": 320, "y": 388},
 {"frame": 1300, "finger": 0, "phase": "began", "x": 572, "y": 1068},
 {"frame": 1302, "finger": 0, "phase": "ended", "x": 572, "y": 1068},
 {"frame": 1510, "finger": 0, "phase": "began", "x": 572, "y": 1068},
 {"frame": 1512, "finger": 0, "phase": "ended", "x": 572, "y": 1068},
 {"frame": 1880, "finger": 0, "phase": "began", "x": 68, "y": 1068},
 {"frame": 1882, "finger": 0, "phase": "ended", "x": 68, "y": 1068},
 {"frame": 1940, "finger": 0, "phase": "began", "x": 72, "y": 1056},
 {"frame": 1942, "finger": 0, "phase": "ended", "x": 72, "y": 1056},
 {"frame": 1990, "finger": 0, "phase": "began", "x": 400, "y": 408},
 {"frame": 1992, "finger": 0, "phase": "ended", "x": 400, "y": 408},
 {"frame": 2030, "finger": 0, "phase": "began", "x": 320, "y": 368},
 {"frame": 2032, "finger": 0, "phase": "ended", "x": 320, "y": 368},
 {"frame": 2060, "finger": 0, "phase": "began", "x": 180, "y": 440},
 {"frame": 2062, "finger": 0, "phase": "ended", "x": 180, "y": 440},
 {"frame": 2120, "finger": 0, "phase": "began", "x": 148, "y": 666},
 {"frame": 2122, "finger": 0, "phase": "ended", "x": 148, "y": 666},
 {"frame": 2330, "finger": 0, "phase": "began", "x": 68, "y": 1068},
 {"frame": 2332, "finger": 0, "phase": "ended", "x": 68, "y": 1068},
 {"frame": 2400, "finger": 0, "phase": "began", "x": 72, "y": 1056},
 {"frame": 2402, "finger": 0, "phase": "ended", "x": 72, "y": 1056},
 {"frame": 2470, "finger": 0, "phase": "began", "x": 524, "y": 160},
 {"frame": 2472, "finger": 0, "phase": "ended", "x": 524, "y": 160},
 {"frame": 2700, "finger": 0, "phase": "began", "x": 320, "y": 368},
 {"frame": 2702, "finger": 0, "phase": "ended", "x": 320, "y": 368}
]
TOUCHES
# frame  200 the Basics tile; 260 level 1; 340 the star (a win); 440 next; 560 hint (advert);
#        780 the moon (a win, 2 points reach Night); 880 next: the chapter-unlock popup; 920 "Play on":
#        the offer for the advert level; 1000 watch; 1300 hint; 1510 skip (the next level loads);
#        1880 the menu button; 1940 back to the chapter list; 1990 Night's unlock button (2 of the 3
#        points); 2030 close; 2060 the Night tile; 2120 the first tile of the list (which scrolls to the
#        chapter's first level not won yet: its row is at the top); 2330 menu; 2400 back; 2470 Tricks'
#        advert button; 2700 close.

"$game" --headless --frames 2760 --data-dir "$work/data" --touches "$work/road.json" \
    --screenshot "$work/chapters.png" > "$work/road.log" 2>&1 || fail "the road exited $?"
log="$work/data/analytics.jsonl"
expect() { grep -q "$1" "$log" || fail "no $2 in analytics.jsonl"; }
expect '"event":"level_started","tag":"(basics)_Level_TapStar","level":1' "start of basics level 1"
expect '"event":"level_completed","tag":"(basics)_Level_TapStar","level":1' "win of basics level 1"
expect '"event":"level_completed","tag":"(basics)_Level_TapMoon","level":2' "win of basics level 2"
expect '"event":"item","name":"special_level_[01]"' "advert-level offer item"
expect '"event":"level_started","tag":"(basics)_Level_DontTap","level":3' "start of the advert level"
expect '"event":"level_started","tag":"(basics)_Level_GiftBox"' "the level after the skipped one"
expect '"event":"item","name":"night_button"' "unlock by points"
expect '"event":"level_started","tag":"(night)_' "level of the bought chapter"
expect '"event":"item","name":"tricks_ad"' "unlock by advert"
if grep -q '"level_completed","tag":"(basics)_Level_DontTap"' "$log"; then fail "the skip was booked as a win"; fi
for placement in ad_rewarded_hint ad_rewarded_skip ad_rewarded_unlock_level ad_rewarded_unlock_chapter \
                 ad_interstitial_win; do
    grep -q "advert: $placement shown" "$work/road.log" || fail "no $placement advert"
done
grep -q "advert: ad_rewarded_skip closed, paid" "$work/road.log" || fail "the skip advert did not pay"
if grep -q "^error:" "$work/road.log"; then fail "errors logged: $(grep '^error:' "$work/road.log" | head -3)"; fi

gd="$work/data/data.gd"
[ -s "$gd" ] || fail "no data.gd"
for key in NoxelPoints night tricks ad_Level_DontTap Level_TapStar_completed Level_DontTap_completed; do
    grep -aq "$key" "$gd" || fail "data.gd holds no $key"
done

# Second run on the same data: Night opens at once (no locked popup), one of its levels plays.
cat > "$work/again.json" <<'TOUCHES'
[{"frame": 100, "finger": 0, "phase": "Began", "x": 180, "y": 440},
 {"frame": 102, "finger": 0, "phase": "Ended", "x": 180, "y": 440},
 {"frame": 160, "finger": 0, "phase": "Began", "x": 148, "y": 666},
 {"frame": 162, "finger": 0, "phase": "Ended", "x": 148, "y": 666}]
TOUCHES
before=$(grep -c '"level_started","tag":"(night)_' "$log")
"$game" --headless --frames 420 --data-dir "$work/data" --touches "$work/again.json" \
    > "$work/again.log" 2>&1 || fail "the second run exited $?"
after=$(grep -c '"level_started","tag":"(night)_' "$log")
[ "$after" -gt "$before" ] || fail "the bought chapter was not kept after a restart"

# Third run, fresh data, the gifts record: frame 100 the daily bonus's collect button; 300 the Basics
# tile; 360 level 1; 440 the star (a win); 540 next: the gift screen; 660 its extra points (advert),
# which with the bonus's point reach Night's price: the chapter-unlock popup; 1000 "Play on".
cat > "$work/gifts.json" <<'TOUCHES'
[{"frame": 100, "finger": 0, "phase": "began", "x": 320, "y": 188},
 {"frame": 102, "finger": 0, "phase": "ended", "x": 320, "y": 188},
 {"frame": 300, "finger": 0, "phase": "began", "x": 180, "y": 688},
 {"frame": 302, "finger": 0, "phase": "ended", "x": 180, "y": 688},
 {"frame": 360, "finger": 0, "phase": "began", "x": 148, "y": 666},
 {"frame": 362, "finger": 0, "phase": "ended", "x": 148, "y": 666},
 {"frame": 440, "finger": 0, "phase": "began", "x": 440, "y": 488},
 {"frame": 442, "finger": 0, "phase": "ended", "x": 440, "y": 488},
 {"frame": 540, "finger": 0, "phase": "began", "x": 320, "y": 180},
 {"frame": 542, "finger": 0, "phase": "ended", "x": 320, "y": 180},
 {"frame": 660, "finger": 0, "phase": "began", "x": 320, "y": 168},
 {"frame": 662, "finger": 0, "phase": "ended", "x": 320, "y": 168},
 {"frame": 1000, "finger": 0, "phase": "began", "x": 444, "y": 368},
 {"frame": 1002, "finger": 0, "phase": "ended", "x": 444, "y": 368}]
TOUCHES
gifts="$(dirname "$0")/../../content/remote_config_gifts.json"
"$game" --headless --frames 1200 --data-dir "$work/gifts" --remote-config "$gifts" --touches "$work/gifts.json" \
    > "$work/gifts.log" 2>&1 || fail "the gifts run exited $?"
grep -q 'notification: "Daily bonus is available!" / "Collect now!" in 86400 s' "$work/gifts.log" ||
    fail "no daily-bonus reminder scheduled"
grep -q "advert: ad_rewarded_extra_points shown" "$work/gifts.log" || fail "the gift screen's extra points were not offered"
glog="$work/gifts/analytics.jsonl"
grep -q '"event":"level_completed","tag":"(basics)_Level_TapStar"' "$glog" || fail "no win in the gifts run"
grep -q '"event":"level_started","tag":"(basics)_Level_TapMoon"' "$glog" || fail "the gift screen did not go on"
for key in CollectedBonusDays LastDayBonusTimestamp NoxelPoints; do
    grep -aq "$key" "$work/gifts/data.gd" || fail "data.gd of the gifts run holds no $key"
done
if grep -q "^error:" "$work/gifts.log"; then fail "errors logged: $(grep '^error:' "$work/gifts.log" | head -3)"; fi
echo "screens playthrough passed"
