#!/usr/bin/env bash
# Packs the browser extension into one file that Firefox and Chromium both take:
#   browser/pack-extension.sh [OUTPUT]     (default: ferry-extension-VERSION.zip here)
# Firefox loads it under about:debugging as a temporary add-on (or installs it once signed);
# Chromium and Chrome take the same file for their stores, or load extension/ unpacked.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
version="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' "$here/extension/manifest.json")"
output="${1:-$here/ferry-extension-$version.zip}"
case "$output" in /*) ;; *) output="$PWD/$output" ;; esac
rm -f "$output"
# Fixed times and order: the same sources give the same file.
(cd "$here/extension" && python3 - "$output" <<'PY'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for folder, folders, files in os.walk("."):
        folders.sort()
        for name in sorted(files):
            path = os.path.normpath(os.path.join(folder, name))
            entry = zipfile.ZipInfo(path, date_time=(1980, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read())
PY
)
echo "$output"
