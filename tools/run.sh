#!/usr/bin/env bash
# Installs what is missing, builds the player and starts it in the repository root, where it
# finds its demo playlist music/zolva.pls.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zolva-player
exec ./build/zolva-player "$@"
