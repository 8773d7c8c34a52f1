#!/usr/bin/env bash
# The packed extension holds the manifest and every file it names, and packing twice gives the
# same bytes.
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$source/browser/pack-extension.sh" "$work/one.zip" >/dev/null
"$source/browser/pack-extension.sh" "$work/two.zip" >/dev/null
cmp "$work/one.zip" "$work/two.zip"
python3 - "$work/one.zip" "$source/browser/extension/manifest.json" <<'PY'
import json, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = set(archive.namelist())
manifest = json.loads(archive.read("manifest.json"))
assert manifest == json.load(open(sys.argv[2])), "the packed manifest differs from the source"
named = set(manifest["background"]["scripts"]) | {manifest["background"]["service_worker"], manifest["options_ui"]["page"]}
named |= set(manifest["icons"].values()) | set(manifest["action"]["default_icon"].values())
missing = named - names
assert not missing, f"named by the manifest but not packed: {sorted(missing)}"
PY
echo "the packed extension is complete"
