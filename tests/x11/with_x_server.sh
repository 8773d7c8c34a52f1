#!/usr/bin/env bash
# Runs a test binary against a virtual X server of its own (a free display) with openbox, on
# Qt's X11 platform. Exits 77 (skipped) when no X server or window manager can start.
set -uo pipefail
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work="$(mktemp -d)"
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
read -r -t 30 number <"$work/display" || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$number"
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { echo "openbox did not start: skipped"; exit 77; }
QT_QPA_PLATFORM=xcb "$@"
