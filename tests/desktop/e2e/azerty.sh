#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A French AZERTY keyboard in a real X server (setxkbmap fr): the top row's keys
# printed 8, 6, 4, 2 and 5 steer the head without Shift (unshifted they type
# _ - ' é ( there), with Shift as well, and with Caps Lock on. Keys are pressed
# by their keycode, as the player's fingers find them: 11 is printed 2, 13 is 4,
# 14 is 5, 15 is 6, 17 is 8. Each turn leaves a screenshot in OUTPUT_FOLDER.
#
# Usage: azerty.sh BRAMLO_UNDER_TEST OUTPUT_FOLDER  (the program with its first draws chosen: bramlo_under_test)

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_UNDER_TEST OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
bramlo=$1
out=$2

# "1000" typed on the AZERTY top row: a tick a second. A busy machine may leave
# the test asleep for several seconds between two looks; meanwhile the head
# must not reach a wall (the turns keep it within a few steps of its start).
readonly period_keys='shift+10 shift+19 shift+19 shift+19'

head_x=0
head_y=0

start_x
setxkbmap fr
setxkbmap -query | grep -q '^layout: *fr$' || fail "the X server did not take the French layout"
# The bonus in the field's far corner, away from the head's way.
BRAMLO_TEST_DRAWS=$far_corner start_game "$bramlo"

speed=$(wait_for_window Form2)
focus "$speed"
xdotool key ctrl+a BackSpace
# shellcheck disable=SC2086 # each word a key name, its own argument
xdotool key $period_keys
click_vallider "$speed"
game=$(wait_for_window "bramlo niveau 1")
wait_gone "$speed"
focus "$game"
screenshot game-window
look_at_head

# Presses KEYS once the key gate is open, checks that the head turns from OLD to
# NEW, and keeps a screenshot.
turn()
{
    local keys=$1 new=$2 old=$3
    steer "$keys" "$new" "$old"
    screenshot "$new-after-${keys// /-}"
    note "xdotool key $keys: the head ran $new"
}

# Level 1 has no bars: the head runs in a free field from 1000, 3000 twips,
# heading right, and never crosses its own way.
turn 17 up right          # "_", printed 8
turn 15 right up          # "-", printed 6
turn 11 down right        # "é", printed 2
turn 13 left down         # "'", printed 4
turn shift+17 up left     # "8"
turn 15 right up
turn 14 down right        # "(", printed 5
turn 15 right down
xdotool key Caps_Lock     # a key for X, no key typed for the game
turn 17 up right          # still "_" with Caps Lock on
turn 15 right up
turn 11 down right        # "É" with Caps Lock on
xdotool key Caps_Lock
