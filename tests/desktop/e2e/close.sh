#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing a window of the real program the way a window manager's close box
# does (WM_DELETE_WINDOW) ends the program with status 0:
#   speed-dialog  the speed dialog, before any game: no game window ever shows;
#   game-window   the game window, during the game.
#
# Usage: close.sh BRAMLO_BINARY CLOSE_WINDOW_HELPER OUTPUT_FOLDER speed-dialog|game-window

[ $# -eq 4 ] || { echo "usage: $0 BRAMLO_BINARY CLOSE_WINDOW_HELPER OUTPUT_FOLDER speed-dialog|game-window" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
bramlo=$1
close_window=$2
out=$3
window=$4

# Sends the close request, once the window says it takes one.
close()
{
    xprop -id "$1" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "window $1 takes no WM_DELETE_WINDOW"
    "$close_window" "$1"
}

start_x
start_game "$bramlo"
speed=$(wait_for_window Form2)

case $window in
speed-dialog)
    screenshot speed-dialog
    close "$speed"
    # Until the program has ended, no game window comes into being, shown or not.
    while game_running; do
        [ -z "$(xdotool search --name '^bramlo niveau' 2>/dev/null)" ] || fail "closing the speed dialog opened a game window"
        sleep 0.1
    done
    ;;
game-window)
    # A tick a second: the head reaches the right wall (and its box, which holds
    # the window's close back) a minute later, long after the close on any machine.
    choose_period "$speed" 1000
    game=$(wait_for_window "bramlo niveau 1")
    screenshot game-window
    close "$game"
    ;;
*) fail "nothing to close called $window" ;;
esac

expect_exit_0
