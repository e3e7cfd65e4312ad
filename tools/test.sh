#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test,
# builds the benchmarks in Release so they never rot, builds the release with clang too,
# and runs each reader fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${RIDDLEBOX_JOBS:-$(nproc)}
# The outcome is the last line on the screen, whichever step ends the run.
trap 'status=$?; ((status == 0)) || echo "test: FAILED (exit $status), see above" >&2' EXIT

# One format for every source, applied by the tool (clang-format -i fixes it).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
fi

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIDDLEBOX_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
ln -sf build/asan/compile_commands.json compile_commands.json
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen
# Software GL's worker threads can crash the leak checker's stop-the-world at exit; one thread draws the same.
export LP_NUM_THREADS=0
ctest --test-dir build/asan --output-on-failure -j "$jobs"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDDLEBOX_TESTS=OFF -DRIDDLEBOX_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"

# The release with clang as well, then each reader fuzzer briefly (tests/fuzz/run.sh runs them longer).
clang=(env CC=clang CXX=clang++ cmake -S . -G Ninja -DRIDDLEBOX_TESTS=OFF)
"${clang[@]}" -B build/clang -DCMAKE_BUILD_TYPE=Release -DRIDDLEBOX_BENCH=ON >/dev/null
cmake --build build/clang -j "$jobs"
"${clang[@]}" -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDDLEBOX_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
RIDDLEBOX_JOBS=$jobs bash tests/fuzz/run.sh build/fuzz 20
echo "test: all $(ctest --test-dir build/asan -N | sed -n 's/^Total Tests: //p') tests passed; benchmarks built in build/release/bench"
