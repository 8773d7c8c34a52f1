#!/usr/bin/env bash
# Validates the launcher and the metadata, and checks where `cmake --install` puts them.
set -euo pipefail
build="$1"
source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

desktop-file-validate "$source/res/desktop/org.ferry.Ferry.desktop"
appstreamcli validate --no-net "$source/res/desktop/org.ferry.Ferry.metainfo.xml"

cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
    bin/ferry
    share/applications/org.ferry.Ferry.desktop
    share/metainfo/org.ferry.Ferry.metainfo.xml
    share/mime/packages/org.ferry.Ferry.xml
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/org.ferry.Ferry.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { echo "missing after install: $file" >&2; exit 1; }
done
grep -q 'glob pattern="\*.fq"' "$prefix/share/mime/packages/org.ferry.Ferry.xml"
echo "desktop files valid and installed"
