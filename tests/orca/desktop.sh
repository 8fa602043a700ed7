#!/usr/bin/env bash
# The desktop edition as a blind player meets it, with the Orca screen reader:
# the real program and a real Orca in a private session (tests/orca/session.sh),
# and what Orca says, in order, checked on its own speech. The speed dialog
# (its purpose, its keys, its field), typed into; the game window after
# "Vallider"; the head runs right and eats a bonus, then the top row's 8 steers
# it up into the top wall; the three boxes.
#
# Usage: desktop.sh BRAMLO_BINARY OUTPUT_FOLDER

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_BINARY OUTPUT_FOLDER" >&2; exit 2; }
if [ -z "${BRAMLO_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (./test installs dbus)" >&2; exit 1; }
    BRAMLO_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=tests/orca/session.sh
source "$here/session.sh"
bramlo=$1
out=$2

start_x
start_orca

# The cells ahead in the last "bonus : N cases à droite" that hear heard.
bonus_cells_heard() { spoken | awk -F '\t' -v line="$heard_line" '$1 == line' | sed -n 's/.*bonus : \([0-9]*\) cases\? à droite.*/\1/p'; }

# The head starts at 1000, 3000 twips heading right; the bonus waits on its row
# at 4200, 3000 twips (cell 40, 28), 32 ticks ahead, and the next one in the far
# corner.
BRAMLO_TEST_DRAWS="$(bonus_draws 40 28),$far_corner" start_game "$bramlo"
speed=$(wait_for_window Form2)
hear "Bramlo : choix de la vitesse dialog"
hear "Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."
hear "Vitesse text"
# The offered period, selected, read whole.
hear "100 selected"
hear "Choisissez la vitesse de 1 à 1000"
screenshot speed-dialog

# A period of 0.4 s, typed over the offered one, and "Vallider", all from the
# keyboard as a blind player does: Tab to the button and Space. (Qt holds each
# key until Orca has seen it, so a click could overtake the digits.)
focus "$speed"
xdotool key ctrl+a BackSpace
xdotool type --delay 30 400
xdotool key Tab
hear "Vallider push button"
xdotool key space
game=$(wait_for_window "bramlo niveau 1")
# Read 13 s before the bonus changes the window's name.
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

# The head eats the bonus, its centre at x 287 px then (the glyph drawn over it
# shifts its green: the head is only looked at here, not watched step by step).
# Past it, the top row's 8 reaches the game through Orca and turns the head up
# into the top wall.
look_at_head
while ((head_x < 2 * 295)); do
    sleep 0.1
    look_at_head
done
hear "Score Niveau 10, Score Total 10"
steer 8 up right
screenshot heading-up

# The three boxes of the end, the head on the top wall.
lost=$(wait_for_window Bramlo)
hear "vous avez perdu"
look_at_head
((head_y <= 2 * 10)) || fail "the game was lost with the head at $(where), not on the top wall"
screenshot lost-box
focus "$lost"
xdotool key Return
wait_gone "$lost"

ask=$(wait_for_window Bramlo "$lost")
hear "Entrez votre nom"
focus "$ask"
xdotool type --delay 30 Ana
screenshot name-box
xdotool key Return
wait_gone "$ask"

score=$(wait_for_window Bramlo "$lost" "$ask")
hear "votre score est de 10 Ana"
screenshot score-box
focus "$score"
xdotool key Return
expect_exit_0

# Nothing was said twice: not the new scores, not the text of a box.
for once in "Score Niveau 10, Score Total 10" "vous avez perdu" "votre score est de 10 Ana"; do
    times=$(spoken | cut -f2 | grep -cF -- "$once" || true)
    [ "$times" -eq 1 ] || fail "Orca said \"$once\" $times times"
done
