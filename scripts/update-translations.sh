#!/usr/bin/env bash
# Brings the translation catalogues (res/translations/*.ts) up to date from the sources: new
# texts are added marked unfinished, texts no source uses any more are dropped. The build never
# does this by itself; translate the unfinished entries afterwards and commit the catalogues.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target update_translations
