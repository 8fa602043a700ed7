#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a screen reader meets it, over a real AT-SPI bus: the real
# program in Xvfb with its accessibility on, read by screen_reader.py through
# pyatspi. The speed dialog, its focused field and its button; the field
# written, read and selected over the bus as an on-screen keyboard does; after
# "Vallider", the game window alone, a frame named with the level and both
# scores; its name once a bonus is eaten (placed on the head's way); and
# the text of each of the three boxes at the end.
#
# Usage: accessibility.sh BRAMLO_UNDER_TEST OUTPUT_FOLDER  (the program with its first draws chosen: bramlo_under_test)

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_UNDER_TEST OUTPUT_FOLDER" >&2; exit 2; }
# A private session bus, which starts the accessibility bus and its registry on demand.
if [ -z "${BRAMLO_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (./test installs dbus)" >&2; exit 1; }
    BRAMLO_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
bramlo=$1
out=$2
export BRAMLO_SCREEN_READER_WAIT=$patience
read_tree() { /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$@" || fail "the screen reader did not read: $*"; }

start_x
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The accessibility bus must be up before the game starts, or the game does not
# join it; its socket goes into this test's own runtime folder, not the user's.
dbus-update-activation-environment XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" ||
    fail "cannot set the session bus's environment"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "no accessibility bus (./test installs at-spi2-core)"

# The head starts at 1000, 3000 twips heading right; the first bonus waits on
# its row at 4000, 3000 twips (cell 38, 28), 30 ticks ahead, and the next one in
# the far corner. No key is needed: the head eats the bonus and runs on into
# the right wall 30 ticks later. A tick a second leaves the screen reader 30 s
# to read each name, on a busy machine too.
BRAMLO_TEST_DRAWS="$(bonus_draws 38 28),$far_corner" start_game "$bramlo"
speed=$(wait_for_window Form2)
focus "$speed"
read_tree speed-dialog
screenshot speed-dialog
# The speed text written, read and selected over the bus, as an on-screen keyboard does.
read_tree edit-speed
choose_period "$speed" 1000
game=$(wait_for_window "bramlo niveau 1")
wait_gone "$speed"
read_tree game-window "bramlo niveau 1, Score Niveau 0, Score Total 0"
screenshot game-window

read_tree game-window "bramlo niveau 1, Score Niveau 10, Score Total 10"
screenshot bonus-eaten

# Straight on into the wall: the three boxes of the end.
lost=$(wait_for_window Bramlo)
read_tree message "vous avez perdu"
screenshot lost-box
focus "$lost"
xdotool key Return
wait_gone "$lost"

ask=$(wait_for_window Bramlo "$lost")
read_tree name-box "Entrez votre nom"
focus "$ask"
xdotool type --delay 30 Ana
screenshot name-box
xdotool key Return
wait_gone "$ask"

score=$(wait_for_window Bramlo "$lost" "$ask")
read_tree message "votre score est de 10 Ana"
screenshot score-box
focus "$score"
xdotool key Return
expect_exit_0
