# shellcheck shell=bash disable=SC2034,SC2154,SC2015  # this library and gnome.sh or kde.sh share their settings; `a && b || fail` fails when either fails
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by gnome.sh and kde.sh: one whole game of the real program on a real
# desktop started headless, in a runtime folder and on a session bus of its
# own, played with real input sent through the compositor and looked at on
# the compositor's own screenshots. Sourced, not run.
#
# The desktop's script defines, before calling play_on_the_desktop:
#   desktop             its name, for the messages
#   start_compositor    starts it headless (the session bus is up); sets compositor_pid,
#                       and exports DISPLAY (and XAUTHORITY) for its Xwayland
#   start_input         starts the input helper as the coprocess "input" (see send)
#   desktop_ready       what the desktop needs before a program starts (GNOME leaves its overview)
#   shoot FILE [cursor] saves the screen as the compositor shows it, with the pointer when asked
#   shows_the_icon FILE true when FILE shows the game's icon for the game window
#                       ($plain_shot shows the plain window, which has none)
#   bar_height          the height of the desktop's own title bar, in pixels
#   head_under_a_box    the head's green as the desktop shows the game window under a box
#
# Everything waits for what it can see on the screenshots or in the X server,
# never for a guessed time (tests/shared/e2e_lib.sh).

# shellcheck source=tests/shared/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../shared/e2e_lib.sh"

session_dir=
bus_pid=
helper_pids=()   # what the desktop's script starts besides (a stand-in system bus)
compositor_pid=
input_pid=
screen_width=1024
screen_height=768

# Stops what the test started, the game first, each by its own id.
stop_all()
{
    local status=$?
    set +e
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    if [ -n "$input_pid" ]; then
        kill "$input_pid" 2>/dev/null
        wait "$input_pid" 2>/dev/null
    fi
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null
        local tries
        for ((tries = 0; tries < 100; tries++)); do
            kill -0 "$compositor_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null
    fi
    local pid
    for pid in "$bus_pid" "${helper_pids[@]}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [ -n "$session_dir" ] && rm -rf "$session_dir"
    exit "$status"
}
trap stop_all EXIT

require_desktop_tools()
{
    local tool
    for tool in dbus-daemon pgrep xdotool xwininfo xprop convert compare /usr/bin/python3; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./test installs it)"
    done
}

# A private session: a runtime folder (short, for its sockets), a home, and a
# session bus, all removed at the end; the screenshots and logs stay in $out.
start_session()
{
    mkdir -p "$out"
    rm -f "$out"/*.png "$out"/*.log
    session_dir=$(mktemp -d "${TMPDIR:-/tmp}/bramlo-$desktop.XXXXXX")
    export XDG_RUNTIME_DIR=$session_dir/run HOME=$session_dir/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
    chmod 0700 "$XDG_RUNTIME_DIR"
    unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER DBUS_SYSTEM_BUS_ADDRESS
    export XDG_SESSION_TYPE=wayland
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
        </dev/null >"$out/session-bus.log" 2>&1 &
    bus_pid=$!
    wait_for "the session bus" dbus-send --session --dest=org.freedesktop.DBus --print-reply \
        /org/freedesktop/DBus org.freedesktop.DBus.GetId
}

# Runs COMMAND... until it succeeds; fails after $patience s, naming WHAT.
wait_for()
{
    local what=$1 start=$SECONDS
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS - start < patience)) || fail "no $what within $patience s"
        [ -z "$compositor_pid" ] || kill -0 "$compositor_pid" 2>/dev/null ||
            fail "the $desktop compositor ended (see $out/compositor.log)"
        sleep 0.1
    done
}

# True once NAME is owned on the session bus.
on_the_bus()
{
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Points DISPLAY (and XAUTHORITY, when it has one) at the Xwayland that the
# compositor started; true once its window manager is there.
find_xwayland()
{
    local line display auth=
    line=$(pgrep -P "$compositor_pid" -a Xwayland) || return 1
    [[ $line =~ \ (:[0-9]+)( |$) ]] || return 1
    display=${BASH_REMATCH[1]}
    [[ $line =~ \ -auth\ ([^ ]+) ]] && auth=${BASH_REMATCH[1]}
    DISPLAY=$display XAUTHORITY=$auth xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        return 1
    export DISPLAY=$display
    if [ -n "$auth" ]; then export XAUTHORITY=$auth; else unset XAUTHORITY; fi
}

# Sends one command to the input helper and waits until the compositor has taken it.
send()
{
    local answer
    echo "$*" >&"${input[1]}" || fail "the input helper is gone (see $out/input.log)"
    read -r -t "$patience" answer <&"${input[0]}" || fail "the input helper did not answer \"$*\" (see $out/input.log)"
    [ "$answer" = ok ] || fail "the input helper answered \"$answer\" to \"$*\""
}

# Evdev key codes (linux/input-event-codes.h).
readonly key_enter=28 key_backspace=14 key_ctrl=29 key_shift=42 key_a=30 key_n=49
readonly key_digit_0=11 key_digit_2=3 key_digit_5=6 key_digit_6=7
readonly key_up=103 key_right=106
readonly key_pad_4=75 key_pad_8=72

# A numbered screenshot $out/NN-NAME.png; `shot` is then its path.
screenshot()
{
    shot_count=$((shot_count + 1))
    shot=$(printf '%s/%02d-%s.png' "$out" "$shot_count" "$1")
    shoot "$shot" || fail "the $desktop compositor took no screenshot"
}

# --- Reading the screenshots ---------------------------------------------------

# The colour of pixel X Y of FILE, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr A-F a-f; }

# "x y width height" of the light pixels (a window's bar and client area, not
# the desktop's background, nor the shadows and outlines around windows)
# within the area X Y W H of FILE, the corners of which lie outside any window.
light_box()
{
    local box
    box=$(convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 60% -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "$(($2 + BASH_REMATCH[3])) $(($3 + BASH_REMATCH[4])) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# "x y width height" of the pixels of colour RRGGBB within the area X Y W H of FILE.
colour_box()
{
    local box
    box=$(convert "$1" -crop "$5x$6+$3+$4" +repage -fill black +opaque "#$2" -fill white -opaque "#$2" \
        -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0)) || return 1
    echo "$(($3 + BASH_REMATCH[3])) $(($4 + BASH_REMATCH[4])) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# How many pixels of the area GEOMETRY ("WxH+X+Y") differ between FILE and
# OTHER by more than a tenth; fails the test when either cannot be read.
pixels_changed()
{
    local file=$1 other=$2 area=$3 count
    convert "$file" -crop "$area" +repage "$session_dir/before.png" &&
        convert "$other" -crop "$area" +repage "$session_dir/after.png" || fail "cannot read $file or $other"
    # compare's status says whether they differ, 2 when it could not compare; its metric says by how much.
    count=$(compare -fuzz 10% -metric AE "$session_dir/before.png" "$session_dir/after.png" null: 2>&1) || (($? == 1)) ||
        fail "cannot compare $file and $other: $count"
    [[ $count =~ ^[0-9]+$ ]] || fail "cannot compare $file and $other: $count"
    echo "$count"
}

# The marks drawn on a title bar: "left right" of each run of columns with
# dark ink, runs at most 6 columns apart taken as one (the letters of a word,
# more than a button from the next); the bar is BAR_HEIGHT
# rows from X Y, W wide, on FILE, less its rounded corners and its bottom edge.
bar_marks()
{
    local file=$1 x=$2 y=$3 w=$4
    convert "$file" -crop "$((w - 12))x$((bar_height - 10))+$((x + 6))+$((y + 7))" +repage -colorspace gray \
        -threshold 50% -negate -scale "$((w - 12))x1!" -depth 8 txt:- |
        awk -v left="$((x + 6))" -F'[,: ()]+' '
            NR > 1 && $4 > 0 { c = $1 + left; if (n && c - end <= 6) end = c; else { if (n) print start, end; start = c; end = c; n++ } }
            END { if (n) print start, end }'
}

# The colours down the column X of FILE, BAR_HEIGHT rows from Y.
bar_colours() { convert "$1" -crop "1x$bar_height+$2+$3" +repage -depth 8 txt:- | awk 'NR > 1 { printf "%s ", $3 }'; }

# The desktop's own bar on a window of a fixed size (a plain X11 window
# titled "Bramlo", framed by the desktop as any other), focused:
ref_colours=        # the colours down a column of it where nothing is drawn
ref_buttons=        # its buttons, as "left-right" columns counted back from the frame's right edge
ref_button_zone=0   # how far from the right edge its buttons reach
ref_title_width=0   # the width of the whole title "Bramlo" on it

# Reads the bar of the window framed at X Y W (H) on FILE: sets bar_colours_seen
# (down the column a quarter of the way in), buttons_seen (the marks within
# the reference's button zone, counted back from the right edge), and
# title_left and title_right (the ends of the other marks, the window's icon
# at the left aside).
read_bar()
{
    local file=$1 x=$2 y=$3 w=$4 left right
    bar_colours_seen=$(bar_colours "$file" $((x + w / 4)) "$y")
    buttons_seen='' title_left='' title_right=''
    while read -r left right; do
        if ((right >= x + w - ref_button_zone)); then
            buttons_seen+="$((x + w - 1 - right))-$((x + w - 1 - left)) "
        elif ((left >= x + 30)); then
            [ -n "$title_left" ] || title_left=$left
            title_right=$right
        fi
    done < <(bar_marks "$file" "$x" "$y" "$w")
    [ -n "$title_left" ] || title_left=0 title_right=-1
}

# Opens the plain window, and reads the desktop's own bar on it.
look_at_the_desktops_bar()
{
    local id='' start=$SECONDS x y w h
    "$programs/plain_window" Bramlo 300 200 362 200 >>"$out/plain-window.log" 2>&1 &
    local window_pid=$!
    helper_pids+=("$window_pid")
    while [ -z "$id" ]; do
        ((SECONDS - start < patience)) || fail "no plain window within $patience s (see $out/plain-window.log)"
        id=$(xdotool search --onlyvisible --name '^Bramlo$' 2>/dev/null | head -n 1) || id=
        [ -n "$id" ] || sleep 0.1
    done
    local frame
    frame=$(frame_of "$id")
    read -r x y w h <<<"$frame"
    # Focused, and drawn so: the light of its frame where the window manager put it.
    while [ "$(xdotool getactivewindow 2>/dev/null)" != "$id" ] ||
        ! shoot "$out/look.png" || [ "$(light_box "$out/look.png" $((x - 12)) $((y - 12)) $((w + 24)) $((h + 24)))" != "$x $y $w $h" ]; do
        ((SECONDS - start < patience)) || fail "the plain window is not shown focused at $x $y $w $h (see $out/look.png)"
        sleep 0.1
    done
    screenshot desktops-own-bar
    plain_shot=$shot
    ref_colours=$(bar_colours "$shot" $((x + w / 4)) "$y")
    [ "$(wc -w <<<"$ref_colours")" -eq "$bar_height" ] || fail "cannot read the plain window's bar on $shot"
    local left right
    while read -r left right; do
        ((right > x + w * 3 / 4)) || continue
        ref_buttons+="$((x + w - 1 - right))-$((x + w - 1 - left)) "
        ((ref_button_zone > 0)) || ref_button_zone=$((x + w - left + 2))   # from the leftmost button
    done < <(bar_marks "$shot" "$x" "$y" "$w")
    read_bar "$shot" "$x" "$y" "$w"
    ref_title_width=$((title_right - title_left + 1))
    ((ref_title_width > 20)) || fail "no title on the plain window's bar ($shot)"
    note "the desktop's own bar: buttons at ${ref_buttons:-none}(from the right edge), \"Bramlo\" $ref_title_width pixels wide"
    kill "$window_pid"
    wait "$window_pid" 2>/dev/null || true
    wait_gone "$id"
}

# Checks the title bar of a window framed at X Y W (H) on screenshot FILE:
# the desktop's own (as on the plain window), with the same buttons, its title
# centred on it.
check_bar()
{
    local what=$1 file=$2 x=$3 y=$4 w=$5
    read_bar "$file" "$x" "$y" "$w"
    [ "$bar_colours_seen" = "$ref_colours" ] || fail "$what: its bar is not the desktop's own ($file)"
    [ "$buttons_seen" = "$ref_buttons" ] ||
        fail "$what: buttons at ${buttons_seen:-none}on its bar, not the desktop's ${ref_buttons:-none}($file)"
    local off=$(((title_left + title_right) - (2 * x + w - 1)))
    ((title_right > title_left && ${off#-} <= 4)) ||
        fail "$what: its title ($title_left to $title_right) is not centred on its bar ($file)"
    note "$what: the desktop's own bar and buttons, its title from $title_left to $title_right"
}

# Takes screenshots until one shows a window's outer frame at EXPECTED ("x y
# width height"), found as the light pixels around it, under the desktop's
# bar of a focused window: the game places its windows again once the
# desktop has framed them, and the desktop focuses them. Keeps it as NAME.
wait_for_frame()
{
    local what=$1 name=$2 expected=$3 actual='' start=$SECONDS x y w h
    read -r x y w h <<<"$expected"
    until shoot "$out/look.png" &&
        actual=$(light_box "$out/look.png" $((x - 12)) $((y - 12)) $((w + 24)) $((h + 24))) &&
        [ "$actual" = "$expected" ] && [ "$(bar_colours "$out/look.png" $((x + w / 4)) "$y")" = "$ref_colours" ]; do
        ((SECONDS - start < patience)) || fail "$what: its outer frame is at ${actual:-nowhere} (x y width height), \
expected $expected under the desktop's own bar (see $out/look.png)"
        sleep 0.1
    done
    screenshot "$name"
    cp "$out/look.png" "$shot"
    note "$what: outer frame at $actual (x y width height)"
}

# Checks on screenshot FILE that the window framed at X Y W (H) has the
# desktop's bar over its client area, whose top is found at CLIENT_TOP.
check_frame()
{
    local what=$1 file=$2 x=$3 y=$4 w=$5 client_top=$7
    ((client_top - y == bar_height)) ||
        fail "$what: a bar $((client_top - y)) pixels high above its client area, not the desktop's $bar_height ($file)"
    check_bar "$what" "$file" "$x" "$y" "$w"
}

# The top of the game window's client area on FILE, its frame's left at X and
# top at Y: the field's black edge lies 7 rows below it (100 twips), and
# nothing above it in a column at the left of the bar is as dark.
game_client_top()
{
    local file=$1 x=$2 y=$3 row
    row=$(convert "$file" -crop "1x80+$((x + 50))+$y" +repage -colorspace gray -depth 8 txt:- |
        awk -F'[,: ()]+' 'NR > 1 && $4 < 64 { print $2; exit }')
    [ -n "$row" ] || fail "no field's edge under the game window's bar ($file)"
    echo $((y + row - 7))
}

# --- Watching the game ---------------------------------------------------------

game_x=0 game_y=0                   # the game window's client area on the screen,
client_width=600 client_height=0    # under the bar

# Looks at the game window on the compositor's screenshot and sets head_x and
# head_y to twice the centre of the head's green, in client pixels (as
# tests/shared/e2e_lib.sh's look_at_head, which reads the X server instead).
# The green is COLOUR when given: a desktop may dim the game window under a
# box. A box's frame, "x y width height" when given, is left out: its bar may
# show the game's icon, the head's green in it.
look_at_head()
{
    local look="$out/look.png" box start=$SECONDS x y w h colour=${1:-$head_colour} covered=${2:-}
    while ((SECONDS - start < patience)); do
        shoot "$look" || fail "the $desktop compositor took no screenshot"
        if [ -n "$covered" ]; then
            read -r x y w h <<<"$covered"
            convert "$look" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$look"
        fi
        if box=$(colour_box "$look" "$colour" "$game_x" "$game_y" "$client_width" "$client_height") &&
            read -r x y w h <<<"$box" && ((w <= head_side && h <= head_side)); then
            head_x=$((2 * (x - game_x) + w))
            head_y=$((2 * (y - game_y) + h))
            return 0
        fi
        game_running || fail "bramlo ended while the test looked for the head"
        sleep 0.1
    done
    fail "no head in the game window (see $look)"
}

# How many dark pixels FILE shows in the box of a bonus whose cell has its
# corner at LEFT, TOP twips in the field (its glyph 180 twips on a side there).
bonus_ink()
{
    local count
    count=$(convert "$1" -crop "12x12+$((game_x + $2 / 15))+$((game_y + $3 / 15))" +repage -colorspace gray \
        -threshold 50% -negate -format '%[fx:round(mean * w * h)]' info:) && [[ $count =~ ^[0-9]+$ ]] ||
        fail "cannot read the bonus's box at $2, $3 twips on $1"
    echo "$count"
}

# Presses KEY (an evdev code) once the key gate is open, and checks that the
# head then runs NEW, two steps at least, having run OLD before.
turn()
{
    local key=$1 new=$2 old=$3 what=$4
    wait_for_a_tick "$old"
    send key "$key"
    watch_head "$new" "$old" 2
    screenshot "$new-by-$what"
    note "$what: the head ran $new"
}

# --- The boxes -----------------------------------------------------------------

game_frame=   # "x y width height" of the game window's outer frame

# "x y width height" of the desktop's frame around X window ID: its client
# area grown by the frame's extents, which the window manager sets (its bar on top).
frame_of()
{
    local x y w h extents
    read -r x y w h <<<"$(geometry_of "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    [ -n "$extents" ] || fail "the window manager set no frame extents on window $1"
    local l r t b
    read -r l r t b <<<"$extents"
    ((t == bar_height)) || fail "the window manager frames window $1 with a bar $t pixels high, not $bar_height"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Checks a box, titled "Bramlo" in the X server: framed by the desktop, over
# the game window (its frame inside the game's), its bar the desktop's own
# once drawn, with the whole title, as wide as on the plain window. Keeps the
# screenshot as NAME.
check_box()
{
    local what=$1 id=$2 x y w h gx gy gw gh name start=$SECONDS
    name=$(xprop -id "$id" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
    [ "$name" = Bramlo ] || fail "$what: titled \"$name\", not \"Bramlo\""
    local frame
    frame=$(frame_of "$id")
    read -r x y w h <<<"$frame"
    read -r gx gy gw gh <<<"$game_frame"
    note "$what: outer frame at $x $y $w $h (x y width height), over the game's at $game_frame"
    ((x >= gx && y >= gy && x + w <= gx + gw && y + h <= gy + gh)) || fail "$what: not over the game window"
    until shoot "$out/look.png" && read_bar "$out/look.png" "$x" "$y" "$w" && [ "$bar_colours_seen" = "$ref_colours" ]; do
        ((SECONDS - start < patience)) || fail "$what: its bar is not the desktop's own (see $out/look.png)"
        sleep 0.1
    done
    screenshot "$what"
    cp "$out/look.png" "$shot"
    # The title is the first word on the bar: a box's bar may have more buttons
    # than a window of a fixed size (a box the player can resize), and the
    # desktop may move the title aside for them, but not cut it.
    local left right
    read -r left right < <(bar_marks "$shot" "$x" "$y" "$w" | awk -v from=$((x + 30)) '$1 >= from { print; exit }')
    local width=$((${right:--1} - ${left:-0} + 1))
    note "$what: its title from ${left:-?} to ${right:-?}, $width pixels wide"
    ((width == ref_title_width)) ||
        fail "$what: its title is $width pixels wide, not the whole \"Bramlo\" ($ref_title_width) ($shot)"
}

# Waits for the box after those whose ids follow, looks at it, answers it
# with KEYS (evdev codes, "+" joins a held Shift: "42+30" is "A"), then Enter.
answer_box()
{
    local what=$1 keys=$2
    shift 2
    local id
    id=$(wait_for_window Bramlo "$@")
    check_box "$what" "$id"
    local key
    for key in $keys; do
        if [[ $key == *+* ]]; then
            send press "${key%+*}"
            send key "${key#*+}"
            send release "${key%+*}"
        else
            send key "$key"
        fi
    done
    [ -z "$keys" ] || screenshot "$what-answered"
    send key $key_enter
    wait_gone "$id"
    box_id=$id
}

# --- The game ------------------------------------------------------------------

# Moves the pointer to X Y and waits until the compositor draws it there: the
# screenshots with and without the pointer differ where it is.
point_at()
{
    local x=$1 y=$2 start=$SECONDS with="$out/pointer-drawn.png" without="$out/pointer-hidden.png" box
    send move "$x" "$y"
    while ((SECONDS - start < patience)); do
        shoot "$without" && shoot "$with" cursor || fail "the $desktop compositor took no screenshot"
        # compare's status says the pictures differ; its picture says where.
        box=$({ compare "$without" "$with" -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null ||
            true; } | convert - -crop 32x32+$((x - 8))+$((y - 8)) +repage -format '%@' info:) || box=
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0)); then
            local px=$((x - 8 + BASH_REMATCH[3])) py=$((y - 8 + BASH_REMATCH[4]))
            # The arrow drawn from its tip, its hot spot, down and right, in a shadow a few pixels wide.
            ((px >= x - 6 && px <= x && py >= y - 6 && py <= y)) && return 0
        fi
        send move "$x" "$y"
        sleep 0.1
    done
    fail "the pointer is not drawn at $x, $y (see $with)"
}

# The whole game. DRAWS the first draws of chance.
play_on_the_desktop()
{
    require_desktop_tools
    # One desktop at a time on this machine: ./test runs its builds' passes side
    # by side, and two compositors' Xwaylands would share the X display numbers.
    exec {desktop_lock}>"${TMPDIR:-/tmp}/bramlo-desktop-test.lock"
    flock "$desktop_lock"
    start_session
    start_compositor
    note "$desktop on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY, its Xwayland on $DISPLAY"
    start_input
    desktop_ready
    look_at_the_desktops_bar

    # The head starts at 1000, 3000 twips heading right, on the row of cells
    # 28; the first bonus waits 22 steps ahead (cell 30), the next one in the far
    # corner. At 500 ms a step, the head reaches it 11 s after "Vallider": time
    # enough, on a loaded machine too, to see the frames and the icon first.
    export XDG_CURRENT_DESKTOP
    BRAMLO_TEST_DRAWS="$(bonus_draws 30 28),$far_corner" start_game "$bramlo"

    # The speed dialog, as an X11 window under Xwayland.
    speed=$(wait_for_window Form2)
    grep -q 'libqxcb\.so' "/proc/$game_pid/maps" || fail "bramlo does not run on Qt's X11 platform here"
    note "bramlo runs on Qt's X11 platform, under Xwayland"
    wait_for_frame "the speed dialog" speed-dialog "120 136 362 268"
    local label
    # The key label's cyan box, 152, 16 pixels into the dialog's client area.
    label=$(colour_box "$shot" 80ffff 120 136 362 268) || fail "no key label in the speed dialog on $shot"
    read -r lx ly _ _ <<<"$label"
    check_frame "the speed dialog" "$shot" 120 136 362 268 $((ly - 16))

    # A period of 500 ms over the offered "100", typed; then a click on "Vallider" (104,168 129x49).
    send press $key_ctrl
    send key $key_a
    send release $key_ctrl
    send key $key_backspace
    send key $key_digit_5
    send key $key_digit_0
    send key $key_digit_0
    local offered=$shot field="81x19+$((lx - 152 + 40))+$((ly - 16 + 112))"   # the text box, 600, 1680 twips in
    screenshot period-typed
    local changed
    changed=$(pixels_changed "$offered" "$shot" "$field")
    ((changed > 10)) || fail "the text box shows the offered period still ($shot)"
    point_at $((lx - 152 + 168)) $((ly - 16 + 192))
    send click
    game=$(wait_for_window "bramlo niveau 1")
    wait_gone "$speed"

    game_frame="100 100 600 453"
    wait_for_frame "the game window" game-window "$game_frame"
    game_y=$(game_client_top "$shot" 100 100)
    game_x=100 client_height=$((453 - bar_height))
    # shellcheck disable=SC2086  # the frame's four numbers, one argument each
    check_frame "the game window" "$shot" $game_frame "$game_y"
    # The desktop shows the game's icon for it, once it has read it.
    local start=$SECONDS
    until shoot "$out/look.png" && shows_the_icon "$out/look.png"; do
        ((SECONDS - start < patience)) || fail "the desktop shows no icon of the game's for the game window (see $out/look.png)"
        sleep 0.1
    done
    screenshot game-window-icon
    cp "$out/look.png" "$shot"
    note "the desktop shows the game window's own icon"
    local scores_before=$shot scores="110x130+$((game_x + 485))+$game_y"   # the scores, right of the field

    look_at_head
    note "head first seen at $(where)"
    ((head_y >= 2 * 207 - still_at_most && head_y <= 2 * 207 + still_at_most)) ||
        fail "the head starts at $(where), not on the row y = 207"
    local ink
    ink=$(bonus_ink "$shot" 3200 3000)
    ((ink > 10)) || fail "no bonus at 3200, 3000 twips ($shot)"
    ink=$(bonus_ink "$shot" 7000 6000)
    ((ink == 0)) || fail "a bonus in the far corner before any is eaten ($shot)"

    # Straight on over the bonus: the next one shows in the far corner, and the scores change.
    watch_head right "" 1
    start=$SECONDS
    while :; do
        screenshot heading-right
        ink=$(bonus_ink "$shot" 7000 6000)
        ((ink == 0)) || break
        ((SECONDS - start < patience)) || fail "no bonus eaten in $patience s ($shot)"
        look_at_head
    done
    changed=$(pixels_changed "$scores_before" "$shot" "$scores")
    ((changed > 10)) ||
        fail "the next bonus shows, but the scores are as before ($shot)"
    note "bonus eaten: the next one in the far corner, the scores changed"
    look_at_head

    # Down, right, up, right, up, left into the left wall: a staircase whose
    # steps never cross the trail, steered by digits, arrows and the keypad.
    turn $key_digit_2 down right digit-2
    turn $key_digit_6 right down digit-6
    turn $key_up up right arrow-up
    turn $key_right right up arrow-right
    turn $key_pad_8 up right keypad-8
    turn $key_pad_4 left up keypad-4

    # The left wall ends the game: "vous avez perdu". The head stops on it, its centre left of x 14 px.
    local lost
    lost=$(wait_for_window Bramlo)
    local lost_frame
    lost_frame=$(frame_of "$lost")
    look_at_head "$head_under_a_box" "$lost_frame"
    note "head stopped at $(where)"
    ((head_x <= 2 * 14)) || fail "the game was lost with the head at $(where), not on the left wall"
    answer_box lost-box ""
    answer_box name-box "$key_shift+$key_a $key_n $key_a" "$lost"
    local ask=$box_id
    answer_box score-box "" "$lost" "$ask"
    expect_exit_0
}
