#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition as a blind player meets it, with the Orca screen reader:
# Chromium showing the page, in the same private session as the desktop's test
# (tests/shared/orca_session.sh), driven by tests/web/orca.py, which checks what Orca
# says, in order, while real keys go through Orca to the page.
#
# Usage: orca.sh SITE_FOLDER OUTPUT_FOLDER

[ $# -eq 2 ] || { echo "usage: $0 SITE_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
if [ -z "${BRAMLO_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (./test installs dbus)" >&2; exit 1; }
    BRAMLO_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(dirname "$0")
# shellcheck source=tests/shared/e2e_lib.sh
source "$here/../shared/e2e_lib.sh"
# shellcheck source=tests/shared/orca_session.sh
source "$here/../shared/orca_session.sh"
site=$1
out=$2

start_x
start_orca
# Not stopped by a trap: orca.py's own failure is the test's.
BRAMLO_ORCA_PID=$orca_pid /usr/bin/python3 "$here/orca.py" "$site" "$out" "$orca_log" "$patience" || fail "the page, with Orca (see $out)"
