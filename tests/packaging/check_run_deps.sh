#!/usr/bin/env bash
# Checks that scripts/deps.sh's run list holds what building Ferry needs: configures a build
# as scripts/run.sh does, takes every file under /usr that the build files name (compiler,
# tools, headers, libraries) and the CMake packages and programs the cache found, and asks dpkg which package owns each.
# Every owner must be a package of the run list or one they depend on.
#   tests/packaging/check_run_deps.sh SOURCE
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v dpkg-query >/dev/null || { echo "not a Debian system: nothing to check"; exit 77; }
cmake -S "$source" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF -DFERRY_BUILD_TESTS=OFF \
    -DFERRY_BUILD_BENCH=OFF >/dev/null
# The CMake packages by their config files, the rest by the paths the build runs and reads.
{
    sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/usr\/.*\)$/\1/p' "$work/build/CMakeCache.txt" |
        while read -r dir; do echo "$dir/$(basename "$dir")Config.cmake"; done
    sed -n 's/^\(CMAKE_COMMAND\|CMAKE_MAKE_PROGRAM\|CMAKE_CXX_COMPILER\):[A-Z]*=\(\/usr\/.*\)$/\2/p' \
        "$work/build/CMakeCache.txt"
    grep -ohE '/usr/[^ :$"'"'"';]+' "$work/build/build.ninja"
} | sort -u | while read -r path; do
    [ -f "$path" ] && realpath "$path"
done | sort -u >"$work/files"

# Headers, Qt's tools and libraries each give the owning package once.
xargs -a "$work/files" dpkg-query -S 2>/dev/null | sed 's/:.*//; s/, /\n/g' | sort -u >"$work/owners"
[ -s "$work/owners" ] || { echo "no package owns the files the build uses" >&2; exit 1; }

mapfile -t run < <("$source/scripts/deps.sh" --list run)
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${run[@]}" 2>/dev/null | grep -v '^ ' | sed 's/:.*//' |
    sort -u >"$work/covered"
missing="$(comm -23 "$work/owners" "$work/covered")"
if [ -n "$missing" ]; then
    echo "the build needs packages that scripts/deps.sh run does not install:" >&2
    for package in $missing; do
        echo "  $package, for $(dpkg-query -L "$package" | grep -m1 -xFf "$work/files")" >&2
    done
    exit 1
fi
echo "scripts/deps.sh run covers the $(wc -l <"$work/owners") packages of the build's $(wc -l <"$work/files") files"
