#!/usr/bin/env bash
# Plays the chapter road of the real game headless through the executable, by touches: the chapter
# list, a chapter's level list, a win, next, a hint and a skip through simulated rewarded adverts,
# the chapter-unlock popup, the advert-level offer, an unlock by points, an unlock by advert, the
# menu button and the back button; then a second run on the same data finds the progress kept.
set -euo pipefail
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Screen pixels from the bottom left on the 640 x 1136 window (twice the 320 x 568 reference view).
cat > "$work/road.json" <<'TOUCHES'
[
 {"frame": 200, "finger": 0, "phase": "Began", "x": 180, "y": 688},
 {"frame": 202, "finger": 0, "phase": "Ended", "x": 180, "y": 688},
 {"frame": 260, "finger": 0, "phase": "Began", "x": 148, "y": 666},
 {"frame": 262, "finger": 0, "phase": "Ended", "x": 148, "y": 666},
 {"frame": 340, "finger": 0, "phase": "Began", "x": 440, "y": 488},
 {"frame": 342, "finger": 0, "phase": "Ended", "x": 440, "y": 488},
 {"frame": 440, "finger": 0, "phase": "Began", "x": 320, "y": 180},
 {"frame": 442, "finger": 0, "phase": "Ended", "x": 320, "y": 180},
 {"frame": 560, "finger": 0, "phase": "Began", "x": 572, "y": 1068},
 {"frame": 562, "finger": 0, "phase": "Ended", "x": 572, "y": 1068},
 {"frame": 780, "finger": 0, "phase": "Began", "x": 320, "y": 1008},
 {"frame": 782, "finger": 0, "phase": "Ended", "x": 320, "y": 1008},
 {"frame": 880, "finger": 0, "phase": "Began", "x": 320, "y": 180},
 {"frame": 882, "finger": 0, "phase": "Ended", "x": 320, "y": 180},
 {"frame": 920, "finger": 0, "phase": "Began", "x": 444, "y": 368},
 {"frame": 922, "finger": 0, "phase": "Ended", "x": 444, "y": 368},
 {"frame": 1000, "finger": 0, "phase": "Began", "x": 320, "y": 388},
 {"frame": 1002, "finger": 0, "phase": "Ended", "x": 320, "y": 388},
 {"frame": 1300, "finger": 0, "phase": "Began", "x": 572, "y": 1068},
 {"frame": 1302, "finger": 0, "phase": "Ended", "x": 572, "y": 1068},
 {"frame": 1510, "finger": 0, "phase": "Began", "x": 572, "y": 1068},
 {"frame": 1512, "finger": 0, "phase": "Ended", "x": 572, "y": 1068},
 {"frame": 1860, "finger": 0, "phase": "Began", "x": 400, "y": 408},
 {"frame": 1862, "finger": 0, "phase": "Ended", "x": 400, "y": 408},
 {"frame": 1900, "finger": 0, "phase": "Began", "x": 320, "y": 368},
 {"frame": 1902, "finger": 0, "phase": "Ended", "x": 320, "y": 368},
 {"frame": 1930, "finger": 0, "phase": "Began", "x": 180, "y": 440},
 {"frame": 1932, "finger": 0, "phase": "Ended", "x": 180, "y": 440},
 {"frame": 1990, "finger": 0, "phase": "Began", "x": 148, "y": 666},
 {"frame": 1992, "finger": 0, "phase": "Ended", "x": 148, "y": 666},
 {"frame": 2180, "finger": 0, "phase": "Began", "x": 68, "y": 1068},
 {"frame": 2182, "finger": 0, "phase": "Ended", "x": 68, "y": 1068},
 {"frame": 2250, "finger": 0, "phase": "Began", "x": 72, "y": 1056},
 {"frame": 2252, "finger": 0, "phase": "Ended", "x": 72, "y": 1056},
 {"frame": 2320, "finger": 0, "phase": "Began", "x": 524, "y": 160},
 {"frame": 2322, "finger": 0, "phase": "Ended", "x": 524, "y": 160},
 {"frame": 2540, "finger": 0, "phase": "Began", "x": 320, "y": 368},
 {"frame": 2542, "finger": 0, "phase": "Ended", "x": 320, "y": 368}
]
TOUCHES
# frame  200 the Basics tile; 260 level 1; 340 the star (a win); 440 next; 560 hint (advert);
#        780 the moon (a win, 2 points reach Night); 880 next: the chapter-unlock popup; 920 "Play on":
#        the offer for the advert level; 1000 watch; 1300 hint; 1510 skip; back on the chapter list:
#        1860 Night's unlock button (2 points); 1900 close; 1930 the Night tile; 1990 level 1;
#        2180 the menu button; 2250 back; 2320 Tricks' advert button; 2540 close.

"$game" --headless --frames 2600 --data-dir "$work/data" --touches "$work/road.json" \
    --screenshot "$work/chapters.png" > "$work/road.log" 2>&1 || fail "the road exited $?"
log="$work/data/analytics.jsonl"
expect() { grep -q "$1" "$log" || fail "no $2 in analytics.jsonl"; }
expect '"event":"level_started","tag":"(basics)_Level_TapStar","level":1' "start of basics level 1"
expect '"event":"level_completed","tag":"(basics)_Level_TapStar","level":1' "win of basics level 1"
expect '"event":"level_completed","tag":"(basics)_Level_TapMoon","level":2' "win of basics level 2"
expect '"event":"item","name":"special_level_[01]"' "advert-level offer item"
expect '"event":"level_started","tag":"(basics)_Level_DontTap","level":3' "start of the advert level"
expect '"event":"item","name":"night_button"' "unlock by points"
expect '"event":"level_started","tag":"(night)_Level_TapMoon"' "level of the bought chapter"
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

# Second run on the same data: Night opens at once (no locked popup), its first level plays.
cat > "$work/again.json" <<'TOUCHES'
[{"frame": 100, "finger": 0, "phase": "Began", "x": 180, "y": 440},
 {"frame": 102, "finger": 0, "phase": "Ended", "x": 180, "y": 440},
 {"frame": 160, "finger": 0, "phase": "Began", "x": 148, "y": 666},
 {"frame": 162, "finger": 0, "phase": "Ended", "x": 148, "y": 666}]
TOUCHES
before=$(grep -c '"tag":"(night)_Level_TapMoon"' "$log")
"$game" --headless --frames 420 --data-dir "$work/data" --touches "$work/again.json" \
    > "$work/again.log" 2>&1 || fail "the second run exited $?"
after=$(grep -c '"tag":"(night)_Level_TapMoon"' "$log")
[ "$after" -gt "$before" ] || fail "the bought chapter was not kept after a restart"
echo "screens playthrough passed"
