#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop edition as a blind player meets it, with the Orca screen reader:
# the real program and a real Orca in a private session (tests/shared/orca_session.sh),
# and what Orca says, in order, checked on its own speech. The speed dialog
# (its purpose, its keys, its field), typed into; the game window after
# "Vallider"; where the bonus lies, asked; the head runs right eating bonuses,
# the top row's 8 turns it up under the gate, the tenth bonus opens it and the
# head goes through to level 2; there the arrow Left steers it into the left
# wall; the three boxes.
#
# Usage: orca.sh BRAMLO_UNDER_TEST OUTPUT_FOLDER  (the program with its first draws chosen: bramlo_under_test)

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_UNDER_TEST OUTPUT_FOLDER" >&2; exit 2; }
if [ -z "${BRAMLO_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (./test installs dbus)" >&2; exit 1; }
    BRAMLO_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(dirname "$0")
# shellcheck source=tests/shared/e2e_lib.sh
source "$here/../shared/e2e_lib.sh"
# shellcheck source=tests/shared/orca_session.sh
source "$here/../shared/orca_session.sh"
bramlo=$1
out=$2

start_x
start_orca

# The cells ahead in the last "bonus : N cases à droite" that hear heard.
bonus_cells_heard() { spoken | awk -F '\t' -v line="$heard_line" '$1 == line' | sed -n 's/.*bonus : \([0-9]*\) cases\? à droite.*/\1/p'; }

# The head starts at 1000, 3000 twips heading right. Seven bonuses wait on its
# row, at every other cell from 2200 to 3400 twips (cells 20 to 32 of row 28),
# the first 12 cells ahead; the last three up the gate's column (3600 twips,
# cell 34) at 2800, 2600 and 2400 twips (rows 26, 24, 22), so that the head
# eats them only if it turned up right under the gate; the next one in the far
# corner.
draws=
for column in 20 22 24 26 28 30 32; do draws+="$(bonus_draws "$column" 28),"; done
for row in 26 24 22; do draws+="$(bonus_draws 34 "$row"),"; done
draws+=$far_corner
BRAMLO_TEST_DRAWS=$draws start_game "$bramlo"
speed=$(wait_for_window Form2)
hear "Bramlo : choix de la vitesse dialog"
hear "Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."
hear "Vitesse text"
# The offered period, selected, read whole.
hear "100 selected"
hear "Choisissez la vitesse de 1 à 1000"
screenshot speed-dialog

# A period of 1.2 s, typed over the offered one, and "Vallider", all from the
# keyboard as a blind player does: Tab to the button and Space. (Qt holds each
# key until Orca has seen it, so a click could overtake the digits.)
focus "$speed"
xdotool key ctrl+a BackSpace
xdotool type --delay 30 1200
xdotool key Tab
hear "Vallider push button"
xdotool key space
game=$(wait_for_window "bramlo niveau 1")
# Read before the first bonus changes the window's name.
hear "bramlo niveau 1, Score Niveau 0, Score Total 0 frame"
hear "bonus : "
at_focus=$(bonus_cells_heard)
screenshot game-window

# Where the bonus lies, asked of Orca (where am I: the keypad's Enter) two
# steps on: as it is then, not as it was when the window opened.
look_at_head
watch_head right "" 2
xdotool key KP_Enter
hear "bonus : "
asked=$(bonus_cells_heard)
((asked > 0 && asked <= at_focus - 2)) || fail "asked two steps on, Orca said the bonus lies $asked cells ahead, $at_focus at first"

# The first bonus eaten: the new scores.
hear "Score Niveau 10, Score Total 10"

# Under the gate (the head's Left at 3600 twips, its centre at 246.5 px) the top
# row's 8 turns the head up. A key takes effect at the next tick, so it is
# pressed as soon as the head is seen there: the test has a whole period (1.2 s,
# slow for that) for its look and the key's way through Orca, which may lag
# behind the game on a busy machine. Only the cell matters here: a
# look within half a step (13 doubled pixels) of its centre is there.
under_gate=$((2 * (2 * 3600 + 195) / 30))
half_step=6
look_at_head
while ((head_x < under_gate - half_step)); do
    sleep 0.02
    look_at_head
done
((head_x <= under_gate + half_step)) || fail "the head passed under the gate, at $(where), before the test saw it there"
xdotool key 8
turned_at=$head_y
while ((turned_at - head_y < 2 * 13)); do
    ((head_x <= under_gate + half_step)) || fail "the head went on right to $(where): the 8 came too late"
    sleep 0.05
    look_at_head
done
note "head at $(where), heading up under the gate"
screenshot heading-up
# Orca falls behind while the next bonuses are eaten, one every 2.4 s: when it
# catches up it says each score, not the last one only.
hold_orca 6

# Each bonus said as it is eaten; the tenth lights the whole trail and opens the
# gate; the head goes through it: the box of the next level, then level 2.
for score in 20 30 40 50 60 70 80 90; do hear "Score Niveau $score, Score Total $score"; done
hear "Score Niveau 100, Score Total 100. La porte est ouverte"
screenshot gate-open
next=$(wait_for_window Bramlo)
hear "niveau suivant"
focus "$next"
xdotool key Return
wait_gone "$next"
hear "Niveau 2. Score Niveau 0, Score Total 100"
screenshot level-2

# Level 2 starts where level 1 did, the head still heading up; the arrow Left
# reaches the game through Orca and steers it into the left wall.
look_at_head
steer Left left up

# The three boxes of the end, the head on the left wall.
lost=$(wait_for_window Bramlo "$next")
hear "vous avez perdu"
look_at_head
((head_x <= 2 * 10)) || fail "the game was lost with the head at $(where), not on the left wall"
screenshot lost-box
focus "$lost"
xdotool key Return
wait_gone "$lost"

ask=$(wait_for_window Bramlo "$next" "$lost")
hear "Entrez votre nom"
focus "$ask"
xdotool type --delay 30 Ana
screenshot name-box
xdotool key Return
wait_gone "$ask"

score=$(wait_for_window Bramlo "$next" "$lost" "$ask")
hear "votre score est de 100 Ana"
screenshot score-box
focus "$score"
xdotool key Return
expect_exit_0

# Nothing was said twice: not the new scores, the gate or the level, not the
# text of a box.
for once in "Score Niveau 10, Score Total 10" "La porte est ouverte" "Niveau 2." "niveau suivant" \
    "vous avez perdu" "votre score est de 100 Ana"; do
    times=$(spoken | cut -f2 | grep -cF -- "$once" || true)
    [ "$times" -eq 1 ] || fail "Orca said \"$once\" $times times"
done
