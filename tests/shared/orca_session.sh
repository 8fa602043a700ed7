# shellcheck shell=bash disable=SC2154  # patience, e2e_tmp and out come from tests/shared/e2e_lib.sh and the test
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Orca screen reader in a private desktop session, for the end-to-end
# tests: sourced after tests/shared/e2e_lib.sh, by a script that runs inside its own
# session bus (dbus-run-session). start_orca, after start_x, starts the
# accessibility bus, a window manager that gives new windows the focus
# (openbox), speech-dispatcher speaking with espeak-ng into ALSA's null device
# (no sound card is needed), and Orca with a fresh profile. Orca's debug log,
# $out/orca.log, holds what it says on its "SPEECH OUTPUT" lines; hear reads
# them in order.

orca_pids=()
orca_pid=
orca_log=
# Where hear last heard something in orca.log: that line, and the column past it.
heard_line=0
heard_column=0

stop_orca()
{
    local status=$? i
    set +e
    # The last one started first: Orca, then its speech, the window manager, the bus.
    for ((i = ${#orca_pids[@]} - 1; i >= 0; i--)); do
        kill "${orca_pids[i]}" 2>/dev/null && wait "${orca_pids[i]}" 2>/dev/null
    done
    (exit "$status")
    stop_all
}
trap stop_orca EXIT

# Waits, as long as the test's patience lasts, until the command that follows succeeds.
wait_until()
{
    local what=$1 start=$SECONDS
    shift
    while ! "$@"; do
        ((SECONDS - start < patience)) || fail "no $what within $patience s"
        sleep 0.1
    done
}

# (Asked without starting one: the bus would start another launcher on demand.)
accessibility_bus_running()
{
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

orca_started()
{
    grep -q "ORCA: Startup complete" "$orca_log" && return 0
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start: $(tr -d '\r' <"$orca_log" | tail -n 3)"
    return 1
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_orca()
{
    local tool home=$e2e_tmp/home
    for tool in orca speech-dispatcher openbox script dbus-send; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./test installs it)"
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || fail "the accessibility bus is missing (./test installs at-spi2-core)"
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "start_orca needs its own session bus (dbus-run-session)"

    # A home of its own: Orca, speech-dispatcher and openbox keep nothing of the user's.
    mkdir -p "$home/config/speech-dispatcher/modules" "$home/orca"
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
    unset AT_SPI_BUS_ADDRESS   # a desktop's own accessibility bus, which Orca and the game would join
    dbus-update-activation-environment DISPLAY XAUTHORITY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME ||
        fail "cannot set the session bus's environment"

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
    orca_pids+=($!)
    wait_until "accessibility bus" accessibility_bus_running

    openbox --sm-disable >"$out/openbox.log" 2>&1 &
    orca_pids+=($!)
    wait_until "window manager" window_manager_running

    # Speech into ALSA's null device, on a socket of this session's own.
    local speech=$home/config/speech-dispatcher
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speech/modules/"
    cat >"$speech/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$out"
EOF
    export SPEECHD_ADDRESS="unix_socket:$e2e_tmp/speechd.sock"
    speech-dispatcher --run-single --config-dir "$speech" --socket-path "$e2e_tmp/speechd.sock" --timeout 0 \
        >/dev/null 2>&1 &
    orca_pids+=($!)
    wait_until "speech-dispatcher socket" test -S "$e2e_tmp/speechd.sock"

    # Orca will not start while the user runs another Orca anywhere on the
    # machine, which it asks pgrep: here it asks about its own terminal's session.
    local pgrep
    mkdir -p "$home/bin"
    if pgrep=$(command -v pgrep); then
        printf '#!/bin/sh\nexec %s -s 0 "$@"\n' "$pgrep" >"$home/bin/pgrep"
        chmod +x "$home/bin/pgrep"
    fi

    # Orca writes its debug log line by line only to a terminal: script gives it one.
    orca_log=$out/orca.log
    : >"$orca_log"
    PATH="$home/bin:$PATH" script -qfec "exec orca --user-prefs '$home/orca' --debug-file=/dev/stdout" "$orca_log" \
        >/dev/null 2>&1 &
    orca_pids+=($!)
    orca_pid=$!
    wait_until "start of Orca" orca_started
    note "Orca runs"
}

# Orca falls behind, as on a busy machine: its own process (under script) is
# held for SECONDS, and what the game tells it meanwhile waits on the bus.
# script stops itself when its child stops, and goes on only when woken too.
hold_orca()
{
    local reader
    reader=$(pgrep -P "$orca_pid") || fail "Orca's own process is gone"
    kill -STOP "$reader"
    sleep "$1"
    kill -CONT "$orca_pid" "$reader"   # script, which stopped with it, first
}

# Every line Orca spoke so far: its line number in orca.log, a tab, and what it said.
spoken()
{
    awk '/SPEECH OUTPUT: / {
        sub(/\r$/, ""); sub(/ ?\{[^{}]*\}$/, "")   # the end of a terminal line; the voice
        print FNR "\t" substr($0, index($0, "SPEECH OUTPUT: ") + 15)
    }' "$orca_log"
}

# Waits until Orca says TEXT (part of a line it speaks) after what hear last
# heard, and goes on from there: hear A; hear B passes when Orca says B after A.
hear()
{
    local text=$1 start=$SECONDS found
    while :; do
        found=$(spoken | awk -F '\t' -v from="$heard_line" -v column="$heard_column" -v text="$text" '
            $1 >= from {
                skip = ($1 == from) ? column : 0
                at = index(substr($2, skip + 1), text)
                if (at) { print $1, skip + at + length(text) - 1, $2; exit }
            }')
        if [ -n "$found" ]; then
            read -r heard_line heard_column found <<<"$found"
            note "Orca said: $found"
            return 0
        fi
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended before it said \"$text\" (see $orca_log)"
        if ((SECONDS - start >= patience)); then
            echo "What Orca said since:" >&2
            spoken | awk -F '\t' -v from="$heard_line" -v column="$heard_column" '
                $1 >= from { print ($1 == from) ? substr($2, column + 1) : $2 }' >&2
            fail "Orca did not say \"$text\" within $patience s"
        fi
        sleep 0.1
    done
}
