#!/usr/bin/env bash
# Set-up, build and start the game from its folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh fluid-soundfont-gm
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
exec build/game/korven3 "$@"
