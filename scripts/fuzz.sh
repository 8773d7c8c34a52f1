#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each on a copy of its seeds: the queue-file reader, then the profile's
# INI text (write, then read back).
#   scripts/fuzz.sh [SECONDS]   (60 by default, for each target)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

"$root/scripts/deps.sh"
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed, so the fuzz target is not built" >&2
    exit 0
fi
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERRY_CORE_ONLY=ON -DFERRY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_queue_reader fuzz_ini_round_trip

# Each target runs on a copy of its seeds, so what it finds stays out of the tree.
run_target() {
    local target="$1" seeds="$2" corpus
    corpus="$(mktemp -d)"
    cp "$seeds"/* "$corpus"/
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -malloc_limit_mb=64 \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
    rm -rf "$corpus"
}
# A queue file is read into memory no larger than itself, so a few megabytes must do; so is a
# profile.
run_target fuzz_queue_reader "$root/tests/fuzz/seeds"
run_target fuzz_ini_round_trip "$root/tests/fuzz/ini-seeds"
