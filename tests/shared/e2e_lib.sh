# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X server, the game under it, and
# ways to wait for windows and look at the screen. Sourced, not run.
#
# A test sets `out` (the folder that keeps its screenshots and logs), calls
# start_x, then start_game BINARY. Everything it started is stopped on exit.
#
# Every wait is for something the test can see (a window shown or gone, the
# head one step further, the program ended), never for a guessed time: a slow
# or busy machine only makes the test slower. The limit below only tells a
# hang from a slow machine.
#
# Environment: BRAMLO_E2E_FIRST_DISPLAY, the first X display number to try
# (default 100); the test takes the first free one from there.
# BRAMLO_E2E_PATIENCE, the seconds any one wait lasts before the test calls it
# a hang (default 300).

set -euo pipefail

readonly patience=${BRAMLO_E2E_PATIENCE:-300}
e2e_tmp=
xvfb_pid=
game_pid=
shot_count=0
shot=

fail()
{
    echo "FAIL: $*" >&2
    if [ -n "${out:-}" ] && [ -s "$out/bramlo.log" ]; then
        echo "--- what bramlo printed:" >&2
        cat "$out/bramlo.log" >&2
    fi
    exit 1
}

note() { echo "$*"; }

stop_all()
{
    local status=$?
    set +e   # stop everything, whatever is already gone
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "$e2e_tmp" ] && rm -rf "$e2e_tmp"
    exit "$status"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

require_tools()
{
    local tool
    for tool in Xvfb xauth xdotool xwininfo xprop import convert; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./test installs it)"
    done
}

# Starts Xvfb on the first free display from BRAMLO_E2E_FIRST_DISPLAY, with a
# private cookie, and points DISPLAY and XAUTHORITY at it.
start_x()
{
    require_tools
    mkdir -p "$out"
    rm -f "$out"/*.png "$out"/*.log
    e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/bramlo-e2e.XXXXXX")
    export XAUTHORITY="$e2e_tmp/Xauthority"
    export XDG_RUNTIME_DIR="$e2e_tmp"   # quiets Qt; 0700 from mktemp
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER
    : >"$XAUTHORITY"
    local cookie first=${BRAMLO_E2E_FIRST_DISPLAY:-100} n start
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    for ((n = first; n < first + 40; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        xauth -q add ":$n" . "$cookie"
        : >"$e2e_tmp/displayfd"
        Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
            3>"$e2e_tmp/displayfd" 2>"$out/xvfb.log" &
        xvfb_pid=$!
        # Xvfb writes its display number once it takes connections.
        start=$SECONDS
        while ((SECONDS - start < patience)); do
            if [ -s "$e2e_tmp/displayfd" ]; then
                export DISPLAY=":$n"
                note "X server on $DISPLAY"
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break   # that display was taken meanwhile: try the next
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    fail "no X server could start on displays :$first to :$((first + 39)) (see $out/xvfb.log)"
}

# The draws of chance (BRAMLO_TEST_DRAWS) that put a bonus on the cell at
# column COLUMN (1..68) and row ROW (1..58): its corner at 200 + 100 × the
# cell's number, in twips. The tests' entry bramlo_under_test reads them; the
# program players get never does.
bonus_draws() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.6f,%.6f", (x - 0.5) / 68, (y - 0.5) / 58 }'; }
# shellcheck disable=SC2034 # read by the tests that source this file
far_corner=$(bonus_draws 68 58)   # 7000, 6000 twips: away from every path the tests take

# Starts COMMAND [ARGUMENTS...], the game (or what runs it), its output in $out/bramlo.log.
start_game()
{
    "$@" >"$out/bramlo.log" 2>&1 &
    game_pid=$!
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Waits for the game to end by itself; fails unless it does, with status 0.
expect_exit_0()
{
    local start=$SECONDS status
    while game_running && ((SECONDS - start < patience)); do
        sleep 0.1
    done
    game_running && fail "bramlo still runs $patience s after its last window"
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "bramlo exited with status $status"
    note "bramlo exited with status 0"
}

# Prints the id of the visible window whose title is exactly TITLE and whose id
# is none of the ids that follow, once there is one.
wait_for_window()
{
    local title=$1
    shift
    local start=$SECONDS id old fresh
    while ((SECONDS - start < patience)); do
        game_running || fail "bramlo ended while we waited for the window \"$title\""
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            fresh=1
            for old in "$@"; do [ "$id" = "$old" ] && fresh=0; done
            if [ "$fresh" = 1 ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no window \"$title\" within $patience s"
}

# Waits until window ID is no longer visible.
wait_gone()
{
    local id=$1 start=$SECONDS
    while ((SECONDS - start < patience)); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    fail "window $id still shown after $patience s"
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

# Prints "x y width height" of a window on the screen.
geometry_of()
{
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

expect_geometry()
{
    local id=$1 what=$2 expected=$3 actual
    actual=$(geometry_of "$id")
    [ "$actual" = "$expected" ] || fail "$what is at x y width height = $actual, expected $expected"
    note "$what at $actual (x y width height)"
}

# Clicks "Vallider" in the middle of its box (104,168 129x49) in the speed dialog $1.
click_vallider() { xdotool mousemove --window "$1" 168 192 click 1; }

# Gives the speed dialog $1 the keyboard focus, replaces the offered period in
# its text box by $2 and clicks "Vallider". (A double click would select the
# text only while the machine is quick enough to make two clicks one.)
choose_period()
{
    focus "$1"
    xdotool key ctrl+a BackSpace
    [ -z "$2" ] || xdotool type --delay 30 -- "$2"
    click_vallider "$1"
}

# Gives window ID the keyboard focus (there is no window manager to do it) and
# waits until the server says so.
focus()
{
    local id=$1 start=$SECONDS
    while ((SECONDS - start < patience)); do
        xdotool windowfocus "$id" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && return 0
        sleep 0.1
    done
    fail "window $id does not take the keyboard focus"
}

# Saves the whole screen as $out/NN-NAME.png; `shot` is then its path.
screenshot()
{
    shot_count=$((shot_count + 1))
    shot=$(printf '%s/%02d-%s.png' "$out" "$shot_count" "$1")
    import -silent -window root "$shot"
}

# The head's colour, and the most pixels its green spans (a 195-twip disc).
readonly head_colour=80ff80 head_side=14

# Looks at the game window $game and sets head_x and head_y to twice the centre
# of the head's green in pixels, whole numbers whatever the size of its box.
# (A look is a millisecond's work for find_colour, so that a busy machine sees
# the head step by step; screenshot keeps pictures for people.)
look_at_head()
{
    local box start=$SECONDS
    [ -x "${BRAMLO_FIND_COLOUR:-}" ] || fail "BRAMLO_FIND_COLOUR names no program (CTest sets it to the build's find_colour)"
    while ((SECONDS - start < patience)); do
        # shellcheck disable=SC2154 # game: the window that the test found with wait_for_window
        box=$("$BRAMLO_FIND_COLOUR" "$game" "$head_colour" "$head_side" 2>/dev/null) || box=
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0)); then
            head_x=$((2 * BASH_REMATCH[3] + BASH_REMATCH[1]))
            head_y=$((2 * BASH_REMATCH[4] + BASH_REMATCH[2]))
            return 0
        fi
        sleep 0.1   # not painted yet
    done
    fail "no head in the game window"
}

# Photographs the game window and finds the bonus glyph in it, the head masked
# out; sets bonus_left and bonus_top to the corner of its cell in twips (the
# glyph is centred in a 180-twip box there), -1 when no glyph shows beside the
# head.
find_bonus()
{
    local frame="$e2e_tmp/bonus.png" box hx hy w h x y
    import -silent -window "$game" "$frame"
    # The head in this same picture: the game may have moved it since the last look.
    box=$(convert "$frame" -fill black +opaque "#$head_colour" -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no head in $frame ($box)"
    hx=$((BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) hy=$((BASH_REMATCH[4] + BASH_REMATCH[2] / 2))
    # The inside of the field (100 to 7200 by 100 to 6200 twips), less its border.
    box=$(convert "$frame" -fill white -draw "rectangle $((hx - 10)),$((hy - 10)) $((hx + 10)),$((hy + 10))" \
        -crop 466x399+10+10 +repage -colorspace gray -threshold 50% -negate -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "cannot read the bonus's place from $frame ($box)"
    w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    bonus_left=-1 bonus_top=-1
    ((w > 0 && h > 0)) || return 0
    # Twice the glyph's centre in twips is 15 × (2 × 10 + 2x + w); less twice
    # the half box, and to the nearest cell of 100 twips (200 doubled).
    bonus_left=$((100 * ((15 * (20 + 2 * x + w) - 180 + 100) / 200)))
    bonus_top=$((100 * ((15 * (20 + 2 * y + h) - 180 + 100) / 200)))
    note "bonus glyph ${w}x$h at ($((10 + x)), $((10 + y))): its cell at $bonus_left, $bonus_top twips"
}

# The head's place in the last look, in pixels.
where() { echo "($((head_x / 2)), $((head_y / 2)))"; }

# One step of the head is 100 twips, 6.7 pixels. Places of the head are centres
# of its green in client pixels, doubled to stay whole numbers: a step is 13 of
# these units, and the rim's antialiasing shifts a centre by at most 2.
readonly step_at_least=8 still_at_most=4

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

# Watches the head from the last look until it has made MOVES moves heading NEW
# (up, down, left, right). Before the first of them it may move heading OLD any
# number of times: a key reaches the game at the first tick after it, and a
# busy machine may look at the head, or press the key, ticks later. Any other
# move fails. Each look may find several ticks' moves at once.
watch_head()
{
    local new=$1 old=$2 moves=$3
    local made=0 start=$SECONDS px=$head_x py=$head_y dx dy forward backward across
    while ((made < moves)); do
        ((SECONDS - start <= patience)) || fail "the head made $made of $moves moves heading $new in $patience s; it is at $(where)"
        look_at_head
        dx=$((head_x - px)) dy=$((head_y - py))
        forward=$(along "$new" "$dx" "$dy")
        # What the move did across the new heading.
        case $new in up | down) across=$dx ;; *) across=$dy ;; esac
        backward=$(along "$old" "$dx" "$dy")
        if ((forward >= step_at_least)) &&
            ((${across#-} <= still_at_most || (made == 0 && backward >= step_at_least))); then
            made=$((made + (forward + 6) / 13))   # 13 a step
            note "head at $(where), heading $new"
        elif ((made == 0 && backward >= step_at_least && ${forward#-} <= still_at_most)); then
            note "head at $(where), still heading $old"
        elif ((${dx#-} > still_at_most || ${dy#-} > still_at_most)); then
            fail "heading $new, the head went from ($((px / 2)), $((py / 2))) to $(where)"
        else
            sleep 0.05   # no tick since the last look
        fi
        px=$head_x py=$head_y
    done
}

# Waits for one step of the head heading HEADING: the clock has ticked since the
# last key, so the key gate is open again.
wait_for_a_tick() { watch_head "$1" "" 1; }

# Presses KEYS (xdotool key arguments) once the key gate is open, and checks
# that the head then runs NEW, two steps at least, having run OLD before.
steer()
{
    local keys=$1 new=$2 old=$3
    wait_for_a_tick "$old"
    # shellcheck disable=SC2086 # each word a key name, its own argument
    xdotool key $keys
    watch_head "$new" "$old" 2
}
