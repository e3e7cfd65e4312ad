#!/usr/bin/env bash
# riddlebox-catalogue validate on the bundled content, and on a copy with one broken level scene:
# the tool must build each listed scene as the game does and name the file, object and field.
set -euo pipefail
tool=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

if ! "$tool" --content "$content" validate >"$work/sound.txt" 2>&1; then
    cat "$work/sound.txt"
    echo "FAIL: the bundled catalogue does not validate"
    exit 1
fi

cp -r "$content" "$work/content"
scene="$work/content/scenes/Level_TapMoon.json"
sed -i 's/{"type": "LocalizedText"}/{"type": "LocalizedText", "nosuchfield": 1}/' "$scene"
grep -q nosuchfield "$scene" || { echo "FAIL: the test could not break $scene"; exit 1; }
if "$tool" --content "$work/content" validate >"$work/broken.txt" 2>&1; then
    cat "$work/broken.txt"
    echo "FAIL: a scene with an unknown field passed"
    exit 1
fi
if ! grep -q 'scenes/Level_TapMoon.json: /lvl_tap_moon: LocalizedText.nosuchfield' "$work/broken.txt"; then
    cat "$work/broken.txt"
    echo "FAIL: the error does not name the file, object and field"
    exit 1
fi
echo "catalogue validation: ok"
