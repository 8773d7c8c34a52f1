#!/usr/bin/env bash
# Builds Ferry and starts it; every argument goes to the program. Installs only what building
# and running need (scripts/deps.sh run) and builds every installable program, so that
# `cmake --install build --prefix ~/.local` works right after.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DFERRY_BUILD_TESTS=OFF -DFERRY_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build"
exec "$root/build/ferry" "$@"
