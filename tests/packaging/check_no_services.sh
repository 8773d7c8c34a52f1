#!/usr/bin/env bash
# Checks that the packages scripts/deps.sh installs left no system unit enabled or running
# (nginx and tinyproxy enable theirs when installed). On a machine of its own, where a unit may
# be enabled on purpose, an enabled unit skips the check instead; CI fails on it.
#   tests/packaging/check_no_services.sh SOURCE
set -euo pipefail
source="$1"
command -v systemctl >/dev/null || { echo "no systemctl: no unit to be enabled"; exit 77; }
found=()
for package in $("$source/scripts/deps.sh" --list test); do
    dpkg-query -L "$package" 2>/dev/null |
        grep -E '^(/usr)?/lib/systemd/system/[^/@]+\.(service|socket)$' || true
done | xargs -r -n1 basename | sort -u >"${TMPDIR:-/tmp}/ferry-units.$$"
while read -r unit; do
    enabled="$(systemctl is-enabled "$unit" 2>/dev/null || true)"
    active=inactive
    [ -d /run/systemd/system ] && active="$(systemctl is-active "$unit" 2>/dev/null || true)"
    if [ "$enabled" = enabled ] || [ "$active" = active ]; then found+=("$unit ($enabled, $active)"); fi
done <"${TMPDIR:-/tmp}/ferry-units.$$"
count="$(wc -l <"${TMPDIR:-/tmp}/ferry-units.$$")"
rm -f "${TMPDIR:-/tmp}/ferry-units.$$"
if [ ${#found[@]} -gt 0 ]; then
    echo "units of the installed tools enabled or running: ${found[*]}" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
echo "none of the $count units of the installed tools is enabled or running"
