#!/usr/bin/env bash
# Runs the reader fuzzers of a build made with -DRIDDLEBOX_FUZZ=ON, each for SECONDS, RIDDLEBOX_JOBS
# at a time. Each keeps its corpus in BUILD/corpus/<reader> (seeded from content/ and seeds/, so
# longer runs go on where the last stopped) and writes what it finds to BUILD/findings/<reader>.
# Extra libFuzzer flags come from FUZZ_FLAGS; readers default to all.
#   usage: run.sh BUILD SECONDS [reader...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
content=$here/../../content
build=$(cd "$1" && pwd)
seconds=$2
shift 2
readers=("$@")
((${#readers[@]})) || readers=(progress scene prefab remote_config categories category_info level_list touches localisation
    fluid_shape rope_layout svg_picture)
jobs=${RIDDLEBOX_JOBS:-$(nproc)}

seeds() {
    case $1 in
    progress) printf '%s\n' "$here"/seeds/progress/* ;;
    scene) printf '%s\n' "$content"/scenes/*.json ;;
    prefab) find "$content/prefabs" -name '*.json' ;;
    remote_config) echo "$content/remote_config.json" ;;
    categories) echo "$content/levels/categories.txt" ;;
    category_info) echo "$content/levels/categories_info.json" ;;
    level_list) echo "$content/levels/LevelManager.json" ;;
    touches) printf '%s\n' "$here"/seeds/touches/* ;;
    localisation) printf '%s\n' "$content"/strings/*.json ;;
    fluid_shape) printf '%s\n' "$here"/seeds/fluid_shape/* ;;
    rope_layout) printf '%s\n' "$here"/seeds/rope_layout/* ;;
    svg_picture) printf '%s\n' "$content"/pictures/*.svg "$here"/seeds/svg_picture/* ;;
    *) echo "run.sh: no reader \"$1\"" >&2; return 1 ;;
    esac
}

run() {
    local reader=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 dict=() files flags
    read -ra flags <<< "${FUZZ_FLAGS:-}"
    mkdir -p "$corpus" "$findings"
    mapfile -t files < <(seeds "$reader")
    cp "${files[@]}" "$corpus/"
    case $reader in
    progress | categories | fluid_shape | rope_layout) ;;
    svg_picture) dict=(-dict="$here/svg.dict") ;;
    *) dict=(-dict="$here/json.dict") ;;
    esac
    if "$build/tests/fuzz/${reader}_fuzz" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "${flags[@]}" \
        > "$build/findings/$reader.log" 2>&1; then
        echo "fuzz $reader: $(grep -ao 'number_of_executed_units: *[0-9]*' "$build/findings/$reader.log" | grep -o '[0-9]*$') runs, no finding"
    else
        echo "fuzz $reader: FINDING, see $build/findings/$reader.log" >&2
        tail -n 40 "$build/findings/$reader.log" >&2
        return 1
    fi
}

for reader in "${readers[@]}"; do seeds "$reader" > /dev/null || exit 2; done
export here content build seconds
export -f seeds run
printf '%s\n' "${readers[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
