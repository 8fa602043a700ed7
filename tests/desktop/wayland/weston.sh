#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A headless Wayland compositor for the Qt tests' second pass: weston with no
# screen and no input, its socket "bramlo-weston" in RUNTIME_FOLDER (which the
# tests take as XDG_RUNTIME_DIR).
#
# Usage: weston.sh start|stop RUNTIME_FOLDER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 start|stop RUNTIME_FOLDER" >&2; exit 2; }
action=$1
dir=$2
socket=bramlo-weston

stop()
{
    local pid tries
    [ -f "$dir/weston.pid" ] || return 0
    pid=$(cat "$dir/weston.pid")
    rm -f "$dir/weston.pid"
    kill "$pid" 2>/dev/null || return 0
    for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

case $action in
start)
    command -v weston >/dev/null || { echo "weston is missing (./test installs it)" >&2; exit 1; }
    stop   # one left over from an interrupted run
    mkdir -p "$dir"
    chmod 0700 "$dir"   # Wayland clients refuse a runtime folder others can read
    rm -f "$dir/$socket" "$dir/$socket.lock"
    # Detached, its output in a file: CTest waits for every process that holds the test's output.
    XDG_RUNTIME_DIR=$dir setsid weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
        --no-config --log="$dir/weston.log" </dev/null >"$dir/weston.out" 2>&1 &
    echo $! >"$dir/weston.pid"
    for ((tries = 0; tries < 100; tries++)); do
        [ -S "$dir/$socket" ] && { echo "weston on $dir/$socket"; exit 0; }
        kill -0 "$(cat "$dir/weston.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "weston did not start:" >&2
    cat "$dir/weston.out" "$dir/weston.log" >&2 2>/dev/null || true
    stop
    exit 1
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop RUNTIME_FOLDER" >&2; exit 2 ;;
esac
