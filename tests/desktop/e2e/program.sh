#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start in the surroundings of GNOME and KDE Plasma, without
# either desktop: every case of program_tests (tests/desktop/program_test.cpp),
# each a program of its own, on a private Xvfb framed by openbox (as Xwayland
# serves the desktops) and on the Qt tests' weston.
#
# Usage: program.sh PROGRAM_TESTS WESTON_SOCKET OUTPUT_FOLDER

[ $# -eq 3 ] || { echo "usage: $0 PROGRAM_TESTS WESTON_SOCKET OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
program=$1
weston=$2
out=$3
[ -S "$weston" ] || fail "no weston at $weston (the fixture weston_start starts it)"
command -v openbox >/dev/null || fail "openbox is missing (./test installs it)"

start_x
# A window manager frames the windows and gives them a title bar, as the desktops do:
# a tall one, as tall as KWin's on a large screen, so that a box's room for the bar's
# buttons is wider than the box would be by itself.
cat >"$e2e_tmp/openbox.xml" <<'END'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>40</size></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>40</size></font>
  </theme>
</openbox_config>
END
HOME=$e2e_tmp openbox --sm-disable --config-file "$e2e_tmp/openbox.xml" >"$out/openbox.log" 2>&1 &
wm_pid=$!
stop_wm_and_all()
{
    local status=$?
    kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    (exit "$status")
    stop_all
}
trap stop_wm_and_all EXIT
start=$SECONDS
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
    ((SECONDS - start < patience)) || fail "openbox did not start (see $out/openbox.log)"
    sleep 0.1
done

# Qt 6.4's Wayland input method crashes in a text box when the compositor has no seat.
export QT_IM_MODULE=none
failed=0
while read -r case; do
    if BRAMLO_WESTON=$weston "$program" "$case" >"$out/$case.log" 2>&1; then
        note "$(grep -v '^QStandardPaths' "$out/$case.log" | tail -1)"
    else
        echo "--- $case:" >&2
        cat "$out/$case.log" >&2
        failed=1
    fi
done < <("$program" --cases)
[ "$failed" = 0 ] || fail "the program started as it should not (above)"
