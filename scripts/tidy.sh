#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy's checks over the program's sources (not the tests), on the
# compile commands of the plain test build (scripts/test.sh makes it). Fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
cd "$root"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: run scripts/test.sh first; it writes $build/compile_commands.json" >&2
    exit 2
fi
git ls-files 'app/*.cpp' 'engine/*.cpp' 'platform/*.cpp' 'queue/*.cpp' 'gui/*.cpp' 'host/*.cpp' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
echo "tidy: no findings"
