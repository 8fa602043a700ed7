#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Faults a player can cause, injected into the real program in a real X server:
# keys typed at a stopped clock, periods that are no numbers, the game window
# closed while a box is open, boxes closed with their close box or Escape at a
# clock of 1 ms. Every run must end with status 0 and, in the sanitizer build,
# without a sanitizer report. (Closing the speed dialog or the game window in
# play is close.sh.)
#
# Usage: faults.sh BRAMLO_BINARY CLOSE_WINDOW_HELPER OUTPUT_FOLDER

[ $# -eq 3 ] || { echo "usage: $0 BRAMLO_BINARY CLOSE_WINDOW_HELPER OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
bramlo=$1
close_window=$2
out=$3

# Types a period into the speed dialog and clicks "Vallider"; leaves the game window's id in `game`.
play_at()
{
    local speed
    start_game "$bramlo"
    speed=$(wait_for_window Form2)
    choose_period "$speed" "$1"
    game=$(wait_for_window "bramlo niveau 1")
}

# The program must have ended by itself, with status 0 and no sanitizer report.
ended()
{
    expect_exit_0
    if grep -E -A40 'Sanitizer|runtime error' "$out/bramlo.log" >&2; then
        fail "$1: a sanitizer reported the error above"
    fi
    note "ok: $1"
}

start_x

play_at 0
look_at_head   # painted at its start
focus "$game"
xdotool key 8 4 2 6 5 a Escape Return space
xdotool type 86428642
# No tick ever comes at a stopped clock: the head stays at its start (its
# centre at 1100, 3100 twips, (73, 207)), however long after the keys we look.
look_at_head
import -silent -window "$game" "$out/stopped-clock.png"
((head_x >= 2 * 73 - 4 && head_x <= 2 * 73 + 4 && head_y >= 2 * 207 - 4 && head_y <= 2 * 207 + 4)) ||
    fail "keys typed at a stopped clock moved the head to $(where)"
"$close_window" "$game"
ended "a stopped clock, keys typed, the window closed"

for period in abc -5 99999999999 1e400 0,4 "  5e4 ms"; do
    play_at "$period"
    sleep 0.2
    "$close_window" "$game"
    ended "the period \"$period\", the window closed"
done

# A clock of 1 ms: the head runs into the right wall at once.
play_at 1
lost=$(wait_for_window Bramlo)
"$close_window" "$game"   # a box is open: the game window stays
sleep 0.3
[ "$(xdotool search --onlyvisible --name '^bramlo niveau 1$')" = "$game" ] || fail "the game window closed under its box"
"$close_window" "$lost"
name=$(wait_for_window Bramlo "$lost")
focus "$name"
xdotool type Ana
xdotool key Escape   # cancelled: the name is empty
score=$(wait_for_window Bramlo "$lost" "$name")
screenshot score-box
"$close_window" "$score"
ended "at 1 ms, the game window closed under a box, the boxes closed with their close box or cancelled"

play_at 1
lost=$(wait_for_window Bramlo)
focus "$lost"
xdotool key Return
name=$(wait_for_window Bramlo "$lost")
focus "$name"
xdotool type "Tom & <b>Jerry</b>"
xdotool key Return
score=$(wait_for_window Bramlo "$lost" "$name")
focus "$score"
xdotool key Escape
ended "at 1 ms, the boxes answered from the keyboard"
