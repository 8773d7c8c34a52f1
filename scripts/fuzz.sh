#!/usr/bin/env bash
# Builds the queue-file reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it on a copy of its seeds.
#   scripts/fuzz.sh [SECONDS]   (60 by default)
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
cmake --build "$build" --target fuzz_queue_reader

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/seeds/* "$corpus"/
# A queue file is read into memory no larger than itself, so a few megabytes must do.
"$build/tests/fuzz/fuzz_queue_reader" -max_total_time="$seconds" -malloc_limit_mb=64 \
    -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
