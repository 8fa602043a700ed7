#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole game of the real program in a real X server, with real clicks and
# key presses: type a period in the speed dialog, click "Vallider", watch the
# head run right, steer it up, right, and up into the top wall,
# answer the three end-of-game boxes, and see the program end by itself with
# status 0. The screenshots stay in OUTPUT_FOLDER.
#
# Usage: play.sh BRAMLO_UNDER_TEST OUTPUT_FOLDER  (the program with its first draws chosen: bramlo_under_test)

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_UNDER_TEST OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "$0")/../../shared/e2e_lib.sh"
bramlo=$1
out=$2

head_x=0
head_y=0
bonus_left=-1
bonus_top=-1

start_x

# The bonus in the field's far corner, away from the head's way.
BRAMLO_TEST_DRAWS=$far_corner start_game "$bramlo"

# The speed dialog, as the program opens it.
speed=$(wait_for_window Form2)
expect_geometry "$speed" "the speed dialog" "120 136 362 268"
screenshot speed-dialog

# A period of 1000 ms over the offered "100", and "Vallider": should a busy
# machine leave the test asleep for many seconds, the head still turns before
# the top wall.
choose_period "$speed" 1000
game=$(wait_for_window "bramlo niveau 1")
expect_geometry "$game" "the game window" "100 100 600 453"
wait_gone "$speed"
screenshot game-window

# The head starts at 1000, 3000 twips, 200 across: its centre at (73, 207).
look_at_head
note "head first seen at $(where)"
((head_y >= 2 * 207 - still_at_most && head_y <= 2 * 207 + still_at_most)) ||
    fail "the head starts at $(where), not on the row y = 207"
((head_x >= 2 * 73 - still_at_most)) || fail "the head starts at $(where), left of x = 73"
find_bonus
((bonus_left == 7000 && bonus_top == 6000)) || fail "the bonus is at $bonus_left, $bonus_top twips, not 7000, 6000"

# Right, then up, right and up into the top wall; the head stays left of the
# top wall's gate at x 240 to 253 px, closed at this score anyway.
watch_head right "" 2
screenshot heading-right
focus "$game"
steer 8 up right
screenshot heading-up
steer 6 right up
screenshot heading-right-again
wait_for_a_tick right
xdotool key 8
watch_head up right 1

# The wall ends the game: "vous avez perdu". The head stops on the wall: the
# top one at y 7 px (0 twips), the bottom one at y 413 px (6100 twips).
lost=$(wait_for_window Bramlo)
lost_geometry=$(geometry_of "$lost")
look_at_head
note "head stopped at $(where)"
((head_y <= 2 * 10)) || fail "the game was lost with the head at $(where), not on the top wall"
screenshot lost-box
lost_shot=$shot
focus "$lost"
xdotool key Return
wait_gone "$lost"

# "Entrez votre nom": a name with markup characters, shown as typed.
ask=$(wait_for_window Bramlo "$lost")
focus "$ask"
xdotool type --delay 30 'Ana <b>&</b>'
screenshot name-box
xdotool key Return
wait_gone "$ask"

# The score line, "votre score est de 0 Ana <b>&</b>": its exact text is checked
# by the Qt tests; here it must be shown, 2.1 to 2.3 times as wide as "vous avez
# perdu" in the usual sans fonts. Read as markup it would be 1.6 times as wide,
# without the name 1.2 times.
score=$(wait_for_window Bramlo "$lost" "$ask")
score_geometry=$(geometry_of "$score")
screenshot score-box
read -r x y w h <<<"$score_geometry"
convert "$shot" -crop "${w}x$h+$x+$y" +repage "$out/score-box.png"
lost_width=$(text_width "$lost_shot" "$lost_geometry")
score_width=$(text_width "$shot" "$score_geometry")
note "text widths: \"vous avez perdu\" $lost_width px, score line $score_width px"
((lost_width > 20)) || fail "no text in the box \"vous avez perdu\" ($lost_shot)"
((score_width * 10 >= lost_width * 19)) ||
    fail "the score line is too short for \"votre score est de 0 Ana <b>&</b>\" (see $out/score-box.png)"
focus "$score"
xdotool key Return

expect_exit_0
