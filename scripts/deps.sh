#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ferry need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    # the fuzz target (clang with libFuzzer) and the format check
    clang libclang-rt-14-dev clang-format clang-tidy
    qt6-base-dev qt6-tools-dev qt6-l10n-tools libasound2-dev libcurl4-openssl-dev libgtest-dev fonts-dejavu-core
    # the translations of the texts Qt itself shows (standard buttons, command-line errors)
    qt6-translations-l10n
    # the desktop keyring for the connection password; gnome-keyring serves it in the tests
    qtkeychain-qt6-dev gnome-keyring libsecret-1-0
    # servers and peers used by the tests and benchmarks, on 127.0.0.1 only
    nginx-light tinyproxy python3-pyftpdlib openssl dbus curl
    # validators of the installed launcher, metadata, MIME type and man page
    desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin man-db
    # the browser of the extension's end-to-end test (headless)
    chromium
    # the real program under a virtual X server, a window manager and a system tray
    xvfb openbox xdotool x11-utils trayer
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
