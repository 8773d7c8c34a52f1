#!/usr/bin/env bash
# Installs Ferry into temporary folders and checks what `cmake --install` put there: every
# file in its place, the launcher, metadata, MIME type, icon and man page valid, the programs
# stripped, and the browsers' system host manifests alike to the ones Ferry writes for a user.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
    bin/ferry
    bin/ferry-native-host
    share/applications/org.ferry.Ferry.desktop
    share/metainfo/org.ferry.Ferry.metainfo.xml
    share/mime/packages/org.ferry.Ferry.xml
    share/dbus-1/services/org.ferry.Ferry.service
    share/icons/hicolor/scalable/apps/org.ferry.Ferry.svg
    share/man/man1/ferry.1
    share/man/man1/ferry-native-host.1
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/org.ferry.Ferry.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { echo "missing after install: $file" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/org.ferry.Ferry.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.ferry.Ferry.metainfo.xml"
xmllint --noout "$prefix/share/metainfo/org.ferry.Ferry.metainfo.xml" \
    "$prefix/share/mime/packages/org.ferry.Ferry.xml" \
    "$prefix/share/icons/hicolor/scalable/apps/org.ferry.Ferry.svg"
for page in ferry.1 ferry-native-host.1; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "man page warnings in $page: $warnings" >&2; exit 1; }
done
# Every option of `ferry --help` is in the man page.
page_text="$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$prefix/share/man/man1/ferry.1" 2>/dev/null)"
for option in $(LANGUAGE=en "$build/ferry" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "$option" <<<"$page_text" || { echo "ferry.1 lacks $option" >&2; exit 1; }
done
grep -qx "Exec=$prefix/bin/ferry" "$prefix/share/dbus-1/services/org.ferry.Ferry.service"
grep -q "screenshot" "$prefix/share/metainfo/org.ferry.Ferry.metainfo.xml"

for program in ferry ferry-native-host; do
    if readelf -S "$prefix/bin/$program" | grep -qE '\.symtab|\.debug_'; then
        echo "not stripped: bin/$program" >&2
        exit 1
    fi
done

# The MIME type goes by content: a queue of ours is recognised, a text named *.fq is not.
mime="$work/mime/share/mime"
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/org.ferry.Ferry.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1
printf '\0012\012http://a/1\000\000\000\000\000\000' >"$work/ours.fq"
printf 'a list of another program\n' >"$work/other.fq"
type_of() {
    XDG_DATA_DIRS="$work/mime/share:/usr/share" XDG_DATA_HOME="$work/none" \
        gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'
}
[ "$(type_of "$work/ours.fq")" = application/x-ferry-queue ] || { echo "a queue file is not recognised" >&2; exit 1; }
[ "$(type_of "$work/other.fq")" != application/x-ferry-queue ] || { echo "another *.fq is taken for a queue" >&2; exit 1; }

# A system prefix gets the browsers' host manifests (under DESTDIR here), naming the host there.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$build/ferry" --install-browser-integration >/dev/null
same_manifest() {
    python3 - "$1" "$2" <<'PY'
import json, sys
system, user = (json.load(open(path)) for path in sys.argv[1:])
assert system["path"] == "/usr/bin/ferry-native-host", system["path"]
system.pop("path"), user.pop("path")
assert system == user, (system, user)
PY
}
same_manifest "$work/root/usr/lib/mozilla/native-messaging-hosts/org.ferry.ferry.json" \
    "$work/home/.mozilla/native-messaging-hosts/org.ferry.ferry.json"
for folder in etc/chromium/native-messaging-hosts etc/opt/chrome/native-messaging-hosts; do
    same_manifest "$work/root/$folder/org.ferry.ferry.json" \
        "$work/config/chromium/NativeMessagingHosts/org.ferry.ferry.json"
done
echo "installed files valid and in place"
