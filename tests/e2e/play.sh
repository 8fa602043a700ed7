#!/usr/bin/env bash
# One whole game of the real program in a real X server, with real clicks and
# key presses: type a period in the speed dialog, click "Vallider", watch the
# head run right, steer it up (or down), right, and up (or down) into the wall,
# answer the three end-of-game boxes, and see the program end by itself with
# status 0. The screenshots stay in OUTPUT_FOLDER (frames/ holds every look at
# the head).
#
# Usage: play.sh BRAMLO_BINARY OUTPUT_FOLDER

[ $# -eq 2 ] || { echo "usage: $0 BRAMLO_BINARY OUTPUT_FOLDER" >&2; exit 2; }
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
bramlo=$1
out=$2

# The head's fill; antialiasing touches only its rim.
# One step of the head is 100 twips, 6.7 pixels. Positions below are centres of
# the head's green in client pixels, doubled to stay whole numbers: a step is 13
# of these units, and the rim's antialiasing shifts a centre by at most 2.
readonly step_at_least=8 still_at_most=4

head_x=0
head_y=0
bonus_left=-1
bonus_top=-1

where() { echo "($((head_x / 2)), $((head_y / 2)))"; }

# How far a displacement DX DY goes along a heading, in doubled pixels.
along()
{
    case $1 in
    up) echo $((-$3)) ;;
    down) echo $(($3)) ;;
    left) echo $((-$2)) ;;
    right) echo $(($2)) ;;
    *) echo 0 ;;
    esac
}

# Watches the head until it has made MOVES moves heading NEW (up, down, left,
# right). Before the first of them it may still move heading OLD (the key may
# reach the game after a tick or two); any other move fails, and so do MOVES
# moves that take more than SECONDS.
watch_head()
{
    local new=$1 old=$2 moves=$3 seconds=$4
    local made=0 start=$SECONDS px=$head_x py=$head_y dx dy forward backward across
    while ((made < moves)); do
        sleep 0.05   # a tick takes 200 ms: no need to look more often than this
        ((SECONDS - start <= seconds)) || fail "the head made $made of $moves moves heading $new in $seconds s; it is at $(where)"
        look_at_head
        dx=$((head_x - px)) dy=$((head_y - py))
        forward=$(along "$new" "$dx" "$dy")
        # What the move did across the new heading.
        case $new in up | down) across=$dx ;; *) across=$dy ;; esac
        backward=$(along "$old" "$dx" "$dy")
        if ((forward >= step_at_least)) &&
            ((${across#-} <= still_at_most || (made == 0 && backward >= step_at_least))); then
            made=$((made + 1))
            note "head at $(where), heading $new"
        elif ((made == 0 && backward >= step_at_least && ${forward#-} <= still_at_most)); then
            note "head at $(where), still heading $old"
        elif ((${dx#-} > still_at_most || ${dy#-} > still_at_most)); then
            fail "heading $new, the head went from ($((px / 2)), $((py / 2))) to $(where) (frame $frame_count)"
        fi
        px=$head_x py=$head_y
    done
}

# The width of the text in the upper part of a box (its button is in the lower
# part), from screenshot FILE and the box's "x y width height".
text_width()
{
    local file=$1 x y w h box
    read -r x y w h <<<"$2"
    box=$(convert "$file" -crop "${w}x$((h * 45 / 100))+$x+$y" +repage -colorspace gray -threshold 40% -negate \
        -format '%@' info: 2>/dev/null)
    echo "${box%%x*}"
}

# From the program's start to the game window with its head at the start.
open_game()
{
    start_game "$bramlo"

    # The speed dialog, as the program opens it.
    speed=$(wait_for_window Form2 20)
    expect_geometry "$speed" "the speed dialog" "120 136 362 268"
    screenshot speed-dialog

    # Select the offered "100" with a double click in the text box (40,112 81x19),
    # type a period of 200 ms over it, and click "Vallider".
    xdotool mousemove --window "$speed" 70 121 click --repeat 2 --delay 100 1
    focus "$speed"
    xdotool type --delay 30 200
    screenshot period-typed
    click_vallider "$speed"

    game=$(wait_for_window "bramlo niveau 1" 20)
    expect_geometry "$game" "the game window" "100 100 600 453"
    wait_gone "$speed" 10
    screenshot game-window

    # The head starts at 1000, 3000 twips, 200 across: its centre at (73, 207).
    look_at_head
    note "head first seen at $(where)"
    ((head_y >= 2 * 207 - still_at_most && head_y <= 2 * 207 + still_at_most)) ||
        fail "the head starts at $(where), not on the row y = 207"
    ((head_x >= 2 * 73 - still_at_most)) || fail "the head starts at $(where), left of x = 73"
}

start_x
frames_dir="$out/frames"
mkdir -p "$frames_dir"
rm -f "$frames_dir"/*.png

# The bonus is painted over the head, so a head passing next to it seems to
# jump. The head's way stays within 1000 to 4000 twips across (its turns come
# within a few ticks), so the test steers away from the bonus: up when the
# bonus is below the start row, down when above, and it plays a new game when
# the bonus stands on the start row ahead of the head (3 rows in 58).
for ((attempt = 1; ; attempt++)); do
    open_game
    find_bonus
    way=up
    if ((bonus_left < 0)); then
        way=again   # hidden by the head: right next to it
    elif ((bonus_left >= 900 && bonus_left <= 4100)); then
        if ((bonus_top >= 2900 && bonus_top <= 3100)); then
            way=again
        elif ((bonus_top < 2900)); then
            way=down
        fi
    fi
    [ "$way" = again ] || break
    ((attempt < 5)) || fail "the bonus stood on the head's way in 5 games running"
    note "the bonus stands on the head's way: a new game"
    kill "$game_pid"
    wait "$game_pid" || true
    game_pid=
done

watch_head right "" 2 20
screenshot heading-right

# Up (or down), right, and again up (or down) into the wall; the head stays
# left of the top wall's gate at x 240 to 253 px, closed at this score anyway.
if [ "$way" = up ]; then turn=8; else turn=2; fi
focus "$game"
xdotool key "$turn"
watch_head "$way" right 2 20
screenshot "heading-$way"
xdotool key 6
watch_head right "$way" 2 20
screenshot heading-right-again
xdotool key "$turn"
watch_head "$way" right 1 20

# The wall ends the game: "vous avez perdu". The head stops on the wall: the
# top one at y 7 px (0 twips), the bottom one at y 413 px (6100 twips).
lost=$(wait_for_window Bramlo 20)
lost_geometry=$(geometry_of "$lost")
look_at_head
note "head stopped at $(where)"
if [ "$way" = up ]; then
    ((head_y <= 2 * 10)) || fail "the game was lost with the head at $(where), not on the top wall"
else
    ((head_y >= 2 * 410)) || fail "the game was lost with the head at $(where), not on the bottom wall"
fi
screenshot lost-box
lost_shot=$shot
focus "$lost"
xdotool key Return
wait_gone "$lost" 10

# "Entrez votre nom": a name with markup characters, shown as typed.
ask=$(wait_for_window Bramlo 20 "$lost")
focus "$ask"
xdotool type --delay 30 'Ana <b>&</b>'
screenshot name-box
xdotool key Return
wait_gone "$ask" 10

# The score line, "votre score est de 0 Ana <b>&</b>": its exact text is checked
# by the Qt tests; here it must be shown, 2.1 to 2.3 times as wide as "vous avez
# perdu" in the usual sans fonts. Read as markup it would be 1.6 times as wide,
# without the name 1.2 times.
score=$(wait_for_window Bramlo 20 "$lost" "$ask")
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

expect_exit_0 10
