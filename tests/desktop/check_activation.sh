#!/usr/bin/env bash
# The installed D-Bus activation file starts Ferry: on a bus of its own (dbus-run-session) that
# finds the file under the install prefix, a call of AddUrl with no Ferry running starts one,
# and the address arrives in its queue.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
prefix="$work/prefix"
# A Ferry the bus started outlives the bus when the call that ends it fails; it would keep the
# test's output open, so every process of the installed program is ended with the test.
end_installed() {
    for exe in /proc/[0-9]*/exe; do
        [ "$(readlink "$exe" 2>/dev/null)" = "$prefix/bin/ferry" ] || continue
        pid="${exe#/proc/}"
        kill "${pid%/exe}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap end_installed EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

export XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export HOME="$work/home" XDG_STATE_HOME="$work/state" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
dbus-run-session -- bash -euo pipefail -c '
    queue=(--session --print-reply --reply-timeout=30000 --dest=org.ferry.Ferry /org/ferry/Ferry/Document)
    end_ferry() {
        pid="$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.ferry.Ferry 2>/dev/null |
            awk "/uint32/ {print \$2}")"
        [ -z "$pid" ] || kill "$pid"
    }
    trap end_ferry EXIT
    dbus-send "${queue[@]}" org.ferry.Ferry.Queue.AddUrl string:http://127.0.0.1/activated.iso string:mine >/dev/null
    count="$(dbus-send "${queue[@]}" org.ferry.Ferry.Queue.RowCount | awk "/int32/ {print \$2}")"
    [ "$count" = 1 ] || { echo "the queue holds ${count:-nothing} rows after AddUrl" >&2; exit 1; }
    exe="$(readlink "/proc/$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.ferry.Ferry | awk "/uint32/ {print \$2}")/exe")"
    [ "$exe" = "'"$prefix"'/bin/ferry" ] || { echo "started $exe instead of the installed Ferry" >&2; exit 1; }
'
echo "the activation file started Ferry and the address arrived"
