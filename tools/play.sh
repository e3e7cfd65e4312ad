#!/usr/bin/env bash
# Installs what is missing, builds the game and the catalogue tool, and starts the game. Extra
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDDLEBOX_TESTS=OFF >/dev/null
cmake --build build/release --target riddlebox riddlebox-catalogue
exec build/release/app/riddlebox "$@"
