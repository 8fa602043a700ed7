#!/usr/bin/env bash
# A French AZERTY keyboard in a real X server (setxkbmap fr): the top row's keys
# printed 8, 6, 4, 2 and 5 steer the head without Shift (unshifted they type
# _ - ' é ( there), with Shift as well, and with Caps Lock on. Keys are pressed
# by their keycode, as the player's fingers find them: 11 is printed 2, 13 is 4,
# 14 is 5, 15 is 6, 17 is 8. Each turn leaves a screenshot in OUTPUT_FOLDER.
#
# Usage: azerty.sh BRAMLO_BINARY OUTPUT_FOLDER

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_BINARY OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
bramlo=$1
out=$2

# A step of the head is 100 twips, 6.7 pixels; the clock ticks every 400 ms.
readonly period_keys='shift+13 shift+19 shift+19'   # "400" typed on the AZERTY top row
readonly settle=1.3                                  # three ticks: the turn and two steps
# Two steps along the new heading at least; across it, up to two steps that the
# old heading may still take between the look and the key on a loaded machine.
readonly moved_at_least=10 across_at_most=14         # pixels

head_x=0
head_y=0

# Presses KEYS (xdotool key arguments) and checks that the head then runs HEADING.
steer()
{
    local heading=$1 keys=$2 x0 y0 dx dy along across
    look_at_head
    x0=$head_x y0=$head_y
    # shellcheck disable=SC2086
    xdotool key $keys
    sleep "$settle"
    look_at_head
    dx=$(((head_x - x0) / 2)) dy=$(((head_y - y0) / 2))   # pixels
    case $heading in
    up) along=$((-dy)) across=$dx ;;
    down) along=$dy across=$dx ;;
    left) along=$((-dx)) across=$dy ;;
    right) along=$dx across=$dy ;;
    esac
    screenshot "$heading-after-${keys// /-}"
    ((along >= moved_at_least && ${across#-} <= across_at_most)) ||
        fail "after \"xdotool key $keys\" the head went $dx, $dy pixels, not $heading (see $shot)"
    note "xdotool key $keys: the head ran $heading, $dx, $dy pixels"
}

start_x
setxkbmap fr
setxkbmap -query | grep -q '^layout: *fr$' || fail "the X server did not take the French layout"
start_game "$bramlo"

speed=$(wait_for_window Form2 20)
focus "$speed"
xdotool key ctrl+a BackSpace
# shellcheck disable=SC2086
xdotool key $period_keys
click_vallider "$speed"
game=$(wait_for_window "bramlo niveau 1" 20)
wait_gone "$speed" 10
focus "$game"
screenshot game-window

# Level 1 has no bars: the head runs in a free field from 1000, 3000 twips,
# heading right, and never crosses its own way.
steer up 17             # "_", printed 8
steer right 15          # "-", printed 6
steer down 11           # "é", printed 2
steer left 13           # "'", printed 4
steer up shift+17       # "8"
steer right 15
steer down 14           # "(", printed 5
steer right 15
xdotool key Caps_Lock
steer up 17             # still "_" with Caps Lock on
steer right 15
steer down 11           # "É" with Caps Lock on
xdotool key Caps_Lock
