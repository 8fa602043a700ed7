# shellcheck shell=bash
# Shared by the end-to-end tests: a private X server, the game under it, and
# ways to wait for windows and look at the screen. Sourced, not run.
#
# A test sets `out` (the folder that keeps its screenshots and logs), calls
# start_x, then start_game BINARY. Everything it started is stopped on exit.
#
# Environment: BRAMLO_E2E_FIRST_DISPLAY, the first X display number to try
# (default 100); the test takes the first free one from there.

set -euo pipefail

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
    local cookie first=${BRAMLO_E2E_FIRST_DISPLAY:-100} n tries
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    for ((n = first; n < first + 40; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        xauth -q add ":$n" . "$cookie"
        : >"$e2e_tmp/displayfd"
        Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
            3>"$e2e_tmp/displayfd" 2>"$out/xvfb.log" &
        xvfb_pid=$!
        # Xvfb writes its display number once it takes connections.
        for ((tries = 0; tries < 200; tries++)); do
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

start_game()
{
    "$1" >"$out/bramlo.log" 2>&1 &
    game_pid=$!
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Waits for the game to end by itself; fails unless it does within SECONDS with status 0.
expect_exit_0()
{
    local seconds=$1 tries status
    for ((tries = 0; tries < seconds * 10; tries++)); do
        game_running || break
        sleep 0.1
    done
    game_running && fail "bramlo still runs ${seconds} s after its last window"
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "bramlo exited with status $status"
    note "bramlo exited with status 0"
}

# Prints the id of the visible window whose title is exactly TITLE and whose id
# is none of the ids that follow, once there is one; fails after SECONDS.
wait_for_window()
{
    local title=$1 seconds=$2
    shift 2
    local tries id old fresh
    for ((tries = 0; tries < seconds * 10; tries++)); do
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
    fail "no window \"$title\" within $seconds s"
}

# Waits until window ID is no longer visible.
wait_gone()
{
    local id=$1 seconds=$2 tries
    for ((tries = 0; tries < seconds * 10; tries++)); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    fail "window $id still shown after $seconds s"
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

# Gives window ID the keyboard focus (there is no window manager to do it) and
# waits until the server says so.
# Clicks "Vallider" in the middle of its box (104,168 129x49) in the speed dialog $1.
click_vallider() { xdotool mousemove --window "$1" 168 192 click 1; }

focus()
{
    local id=$1 tries
    for ((tries = 0; tries < 100; tries++)); do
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

# The head's colour, and where the last look at the game window put its picture.
readonly head_colour='rgb(128,255,128)'
frame=
frame_count=0
frames_dir=   # where the looks are kept; this test's scratch folder when empty

# Photographs the game window $game into the next picture of frames_dir (its
# path in `frame`) and sets head_x and head_y to twice the centre of the head's
# green in pixels, whole numbers whatever the size of its box.
look_at_head()
{
    local box tries
    for ((tries = 0; tries < 50; tries++)); do
        frame_count=$((frame_count + 1))
        frame=$(printf '%s/%03d.png' "${frames_dir:-$e2e_tmp}" "$frame_count")
        box=$(import -silent -window "$game" miff:- |
            convert miff:- -write "png:$frame" -fill black +opaque "$head_colour" -format '%@' info: 2>/dev/null)
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0)); then
            head_x=$((2 * BASH_REMATCH[3] + BASH_REMATCH[1]))
            head_y=$((2 * BASH_REMATCH[4] + BASH_REMATCH[2]))
            return 0
        fi
        sleep 0.1   # not painted yet
    done
    fail "no head in the game window (last look: $frame)"
}

# Finds the bonus glyph in the last look, the head masked out, and sets
# bonus_left and bonus_top to the corner of its cell in twips (the glyph is
# centred in a 180-twip box there); -1 when no glyph shows beside the head.
find_bonus()
{
    local hx=$((head_x / 2)) hy=$((head_y / 2)) box w h x y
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
