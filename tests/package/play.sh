#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A short game of the program as players get it, in a real X server with real
# clicks and keys: "Vallider" in the speed dialog at a clock of 500 ms, the
# head seen stepping right, 8 pressed after that tick, the head seen stepping
# up into the top wall; then the three end boxes answered ("vous avez perdu",
# the name, the score line with that name) and the program ended by itself
# with status 0. The screenshots stay in OUTPUT_FOLDER.
#
# Usage: play.sh OUTPUT_FOLDER COMMAND [ARGUMENTS...]
#   COMMAND runs the program: /usr/games/bramlo where the package is installed,
#   or a command that runs it inside a root of its own. X runs here; the program
#   reaches it through DISPLAY, XAUTHORITY and the socket in /tmp/.X11-unix.
#
# The program places the bonus by chance: the head may eat it on its way, and
# the score line then says 10 where it says 0 otherwise.

[ $# -ge 2 ] || { echo "usage: $0 OUTPUT_FOLDER COMMAND [ARGUMENTS...]" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../shared/e2e_lib.sh"
out=$1
shift

head_x=0
head_y=0

start_x
start_game "$@"

# At 500 ms a step the head needs half a minute to reach the right wall: the
# key is pressed long before, however slow the machine.
speed=$(wait_for_window Form2)
screenshot speed-dialog
choose_period "$speed" 500
game=$(wait_for_window "bramlo niveau 1")
wait_gone "$speed"
screenshot game-window

# The head starts on the row y = 207 px and runs right; after one tick seen, 8
# turns it up, and the top wall is 30 steps above.
look_at_head
note "head first seen at $(where)"
focus "$game"
wait_for_a_tick right
xdotool key 8
watch_head up right 2
screenshot heading-up

# The wall ends the game: the head stops on it, at y 7 px.
lost=$(wait_for_window Bramlo)
look_at_head
note "head stopped at $(where)"
((head_y <= 2 * 10)) || fail "the game was lost with the head at $(where), not on the top wall"
screenshot lost-box
lost_shot=$shot
lost_width=$(text_width "$lost_shot" "$(geometry_of "$lost")")
# Text in the box shows that the fonts the package pulls in draw.
((lost_width > 20)) || fail "no text in the box \"vous avez perdu\" ($lost_shot)"
focus "$lost"
xdotool key Return
wait_gone "$lost"

# "Entrez votre nom".
ask=$(wait_for_window Bramlo "$lost")
focus "$ask"
xdotool type --delay 30 'Ana'
screenshot name-box
xdotool key Return
wait_gone "$ask"

# "votre score est de 0 Ana" (or 10): about 1.5 times as wide as "vous avez
# perdu" in the usual sans fonts, 1.2 times without the name.
score=$(wait_for_window Bramlo "$lost" "$ask")
screenshot score-box
score_width=$(text_width "$shot" "$(geometry_of "$score")")
note "text widths: \"vous avez perdu\" $lost_width px, score line $score_width px"
((score_width * 20 >= lost_width * 27)) ||
    fail "the score line is too short for \"votre score est de 0 Ana\" ($shot)"
focus "$score"
xdotool key Return

expect_exit_0
