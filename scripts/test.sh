#!/usr/bin/env bash
# Builds Ferry with its tests and runs the whole suite headless.
#   --asan   with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   --tsan   with ThreadSanitizer (build-tsan/)
#   --core   ferry_core and its tests alone, without Qt Widgets (build-core/): a widget header
#            included by a core source fails this build
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
    --asan) build="$root/build-asan"; options+=(-DFERRY_ASAN=ON) ;;
    --tsan) build="$root/build-tsan"; options+=(-DFERRY_TSAN=ON) ;;
    --core) build="$root/build-core"; options+=(-DFERRY_CORE_ONLY=ON) ;;
    "") ;;
    *) echo "usage: $0 [--asan|--tsan|--core]" >&2; exit 2 ;;
esac

"$root/scripts/deps.sh" test
# CI builds with warnings as errors; a build by hand keeps them warnings.
[ -n "${CI:-}" ] && options+=(-DFERRY_WERROR=ON)
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Tests start their servers (fork and exec) while worker threads run.
export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$root/tests/tsan.supp"
# Tests that talk to the session bus get one of their own.
cd "$build"
exec dbus-run-session -- ctest --output-on-failure --timeout 600 -j "$(nproc)"
