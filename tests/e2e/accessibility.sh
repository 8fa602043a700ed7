#!/usr/bin/env bash
# The game as a screen reader meets it, over a real AT-SPI bus: the real
# program in Xvfb with its accessibility on, read by screen_reader.py through
# pyatspi. The speed dialog, its focused field and its button; after
# "Vallider", the game window alone, a frame named with the level and both
# scores; its name once a bonus is eaten (the head is steered onto it); and
# the text of each of the three boxes at the end.
#
# Usage: accessibility.sh BRAMLO_BINARY OUTPUT_FOLDER

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_BINARY OUTPUT_FOLDER" >&2; exit 2; }
# A private session bus, which starts the accessibility bus and its registry on demand.
if [ -z "${BRAMLO_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (./test installs dbus)" >&2; exit 1; }
    BRAMLO_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
bramlo=$1
out=$2
read_tree() { /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$@" || fail "the screen reader did not read: $*"; }

head_left=0 head_top=0 head_x=0 head_y=0 bonus_left=-1 bonus_top=-1

# Looks at the head, and sets head_left and head_top to its corner in twips:
# the head is 200 twips across at 15 twips to the pixel, so its corner is
# 7.5 × its doubled centre - 100, to the nearest step of 100.
look_at_head_in_twips()
{
    look_at_head
    head_left=$((((15 * head_x - 200) / 2 + 50) / 100 * 100))
    head_top=$((((15 * head_y - 200) / 2 + 50) / 100 * 100))
}

start_x
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The accessibility bus must be up before the game starts, or the game does not
# join it; its socket goes into this test's own runtime folder, not the user's.
dbus-update-activation-environment XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" ||
    fail "cannot set the session bus's environment"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "no accessibility bus (./test installs at-spi2-core)"

# The head starts at 1000, 3000 twips heading right, and the test turns it
# once, up or down, where it stands above or below the bonus. It plays a new
# game when the bonus stands behind the head or too far ahead, and when the
# turn came a tick late (a busy machine can be slower to look than the clock).
new_game()
{
    kill "$game_pid"
    wait "$game_pid" || true
    game_pid=
}
for ((attempt = 1; ; attempt++)); do
    ((attempt <= 12)) || fail "no game in 12 where the head could be steered onto the bonus"
    start_game "$bramlo"
    speed=$(wait_for_window Form2 20)
    focus "$speed"
    read_tree speed-dialog
    ((attempt > 1)) || screenshot speed-dialog
    # A tick every 600 ms: time enough to look at the head between two ticks.
    xdotool mousemove --window "$speed" 70 121 click --repeat 2 --delay 100 1
    xdotool type --delay 30 600
    click_vallider "$speed"
    game=$(wait_for_window "bramlo niveau 1" 20)
    wait_gone "$speed" 10
    read_tree game-window "bramlo niveau 1, Score Niveau 0, Score Total 0"
    look_at_head_in_twips
    find_bonus
    note "head at $head_left, $head_top; bonus at $bonus_left, $bonus_top twips"
    if ((bonus_left < head_left + 300 || bonus_left > head_left + 4500)); then
        new_game
        continue
    fi
    start_top=$head_top
    focus "$game"
    while ((head_left < bonus_left)); do
        look_at_head_in_twips
    done
    if ((head_left > bonus_left)); then
        note "the head passed the bonus's column unseen: a new game"
        new_game
        continue
    fi
    if ((bonus_top < head_top)); then
        xdotool key 8
    elif ((bonus_top > head_top)); then
        xdotool key 2
    fi
    note "head at $head_left, $head_top twips: turned toward the bonus"
    sleep 1.5
    look_at_head_in_twips
    ((head_left != bonus_left && bonus_top != start_top)) || break
    note "the turn came a tick late, at $head_left: a new game"
    new_game
done
screenshot game-window

BRAMLO_SCREEN_READER_WAIT=60 read_tree game-window "bramlo niveau 1, Score Niveau 10, Score Total 10"
screenshot bonus-eaten

# Straight on into the wall: the three boxes of the end.
lost=$(wait_for_window Bramlo 60)
read_tree message "vous avez perdu"
screenshot lost-box
focus "$lost"
xdotool key Return
wait_gone "$lost" 10

ask=$(wait_for_window Bramlo 20 "$lost")
read_tree name-box "Entrez votre nom"
focus "$ask"
xdotool type --delay 30 Ana
screenshot name-box
xdotool key Return
wait_gone "$ask" 10

score=$(wait_for_window Bramlo 20 "$lost" "$ask")
read_tree message "votre score est de 10 Ana"
screenshot score-box
focus "$score"
xdotool key Return
expect_exit_0 10
