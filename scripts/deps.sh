#!/usr/bin/env bash
# Installs the Debian packages Ferry needs, when missing:
#   scripts/deps.sh run          what building and running Ferry need (scripts/run.sh)
#   scripts/deps.sh [test]       that and the tools of the tests, fuzzing and the format check
#   scripts/deps.sh --list KIND  prints the packages of KIND (run or test), one a line
# Packages are installed with service starts refused, and the system units they enable are
# disabled again, so that no install leaves a server running or starting at boot.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev libxcb1-dev qt6-tools-dev qt6-l10n-tools libasound2-dev libcurl4-openssl-dev
    # the connection password in the desktop keyring (Secret Service)
    qtkeychain-qt6-dev
    # the translations of the texts Qt itself shows (standard buttons, command-line errors)
    qt6-translations-l10n
    # windows of their own on Wayland desktops rather than through XWayland
    qt6-wayland
)
test_packages=(
    libgtest-dev fonts-dejavu-core
    # the fuzz target (clang with libFuzzer), the format check and clang-tidy
    clang libclang-rt-14-dev clang-format clang-tidy
    # gnome-keyring serves the Secret Service in the tests
    gnome-keyring libsecret-1-0
    # servers and peers used by the tests and benchmarks, on 127.0.0.1 only
    nginx-light tinyproxy python3-pyftpdlib openssl dbus curl
    # validators of the installed launcher, metadata, MIME type and man pages
    desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin man-db
    # the browser of the extension's end-to-end test (headless)
    chromium
    # the real program under a virtual X server, a window manager and a system tray
    xvfb openbox xdotool x11-utils trayer
)

kind="test"
case "${1:-}" in
    --list)
        case "${2:-}" in
            run) printf '%s\n' "${run_packages[@]}" ;;
            test) printf '%s\n' "${run_packages[@]}" "${test_packages[@]}" ;;
            *) echo "usage: $0 --list run|test" >&2; exit 2 ;;
        esac
        exit 0
        ;;
    run) kind="run" ;;
    test | "") ;;
    *) echo "usage: $0 [run|test] | --list run|test" >&2; exit 2 ;;
esac
packages=("${run_packages[@]}")
[ "$kind" = test ] && packages+=("${test_packages[@]}")

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# The variable must reach apt through sudo, which clears the environment; apt waits up to five
# minutes for another package manager (unattended upgrades after boot) instead of failing.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)

# While apt runs, invoke-rc.d and deb-systemd-invoke ask policy-rc.d, which refuses every start.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Ferry'"'"'s scripts/deps.sh: no service starts while it installs.\nexit 101\n' |
        "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    trap '"${sudo[@]}" rm -f "$policy"' EXIT
fi

before="$(dpkg-query -W -f='${binary:Package}\n' 2>/dev/null | sed 's/:.*//' | sort -u)"
echo "scripts/deps.sh: installing ${#missing[@]} packages for $kind (${missing[*]});" \
    "apt lists them with their dependencies and the space they take before it downloads"
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"

# The system units of every package this run installed, dependencies included, are disabled
# (and stopped, should one have started): a test starts its own servers on 127.0.0.1.
after="$(dpkg-query -W -f='${binary:Package}\n' 2>/dev/null | sed 's/:.*//' | sort -u)"
mapfile -t added < <(comm -13 <(echo "$before") <(echo "$after"))
for package in "${added[@]}"; do
    dpkg -L "$package" 2>/dev/null |
        grep -E '^(/usr)?/lib/systemd/system/[^/]+\.(service|socket)$' || true
done | xargs -r -n1 basename | sort -u | while read -r unit; do
    [[ "$unit" == *@* ]] && continue
    state="$(systemctl is-enabled "$unit" 2>/dev/null || true)"
    [ "$state" = enabled ] || continue
    echo "scripts/deps.sh: disabling $unit, which its package enabled"
    "${sudo[@]}" systemctl disable --quiet "$unit"
    if [ -d /run/systemd/system ] && systemctl is-active --quiet "$unit"; then
        "${sudo[@]}" systemctl stop "$unit"
    fi
done
