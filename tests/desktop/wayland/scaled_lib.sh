# shellcheck shell=bash disable=SC2034,SC2154,SC2015  # shared with gnome.sh, kde.sh and desktop_lib.sh; `a && b || fail` fails when either fails
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by gnome.sh and kde.sh when they run at a scale beyond 1: the real
# program on the desktop started at that scale, twice. First forced onto
# Wayland, drawn at the screen's own pixels: the reference. Then as a player
# starts it, with the platform it chooses itself. Checked on the compositor's
# screenshots, in the screen's pixels:
#   - the platform it chooses here ($expected_platform);
#   - the speed dialog's and the game window's outer frames, title bar
#     included: the game's sizes (362 x 268, 600 x 453) times the scale, and
#     the game's places too where the program places its windows (X11);
#   - sharpness: the variance of the Laplacian over the key label of the speed
#     dialog and over the "Score Niveau" label, at least nine tenths of the
#     reference's;
#   - the first box, once the head has run into the wall: over the game window
#     (where the desktop lets the program say so).
# Sourced after desktop_lib.sh, not run.
#
# The desktop's script sets, besides desktop_lib.sh's settings:
#   scale               the desktop's scale (2, 1.5)
#   expected_platform   "xcb" or "wayland": the one the program must choose here
#   pointer_scale       screen pixels per unit of the input helper's "move"
#   screen_top          the height of the desktop's top bar in logical pixels, if it has one
#   boxes_placed_by     "compositor" where the desktop places the boxes itself,
#                       whatever the program asks (mutter, of Wayland programs)

# Logical pixels to the screen's pixels, to the nearest.
on_screen() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# True when A and B differ by at most one pixel, the rounding of a scaled size.
about() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }

# The variance of the Laplacian over the area GEOMETRY ("WxH+X+Y") of FILE,
# a focus measure (higher is sharper): the Laplacian scaled into [0, 1] about
# one half, so that no value is clipped, and its standard deviation squared.
sharpness()
{
    convert "$1" -crop "$2" +repage -alpha off -colorspace gray -define convolve:scale=0.125 -define convolve:bias=50% \
        -morphology Convolve Laplacian:1 -format '%[fx:(standard_deviation * 8 * 255)^2]' info:
}

# Fails unless SEEN is at least nine tenths of REFERENCE.
check_sharp()
{
    local what=$1 seen=$2 reference=$3
    awk -v a="$seen" -v b="$reference" 'BEGIN { exit !(a >= 0.9 * b) }' ||
        fail "$what is blurred: sharpness $seen against $reference on Wayland at scale $scale"
    note "$what: sharpness $seen against $reference on Wayland at scale $scale"
}

# Waits for a window's outer frame, the light pixels around its client area's
# point X Y (screen pixels), to be WIDTH x HEIGHT (each within a pixel; any size
# for WIDTH "any") and, when PLACE ("x y") is given, there (within a pixel); sets
# frame to "x y width height".
wait_for_scaled_frame()
{
    local what=$1 x=$2 y=$3 width=$4 height=$5 place=${6:-} start=$SECONDS fx fy fw fh
    local margin top
    margin=$(on_screen 60)
    top=$(on_screen "${screen_top:-0}")   # below the desktop's top bar, if any
    local sized=yes
    [ "$width" != any ] || sized='' width=$(on_screen 600) height=$(on_screen 453)   # where to look, for any size
    frame=
    while :; do
        if shoot "$out/look.png" &&
            frame=$(light_box "$out/look.png" $((x - margin > 0 ? x - margin : 0)) $((y - margin > top ? y - margin : top)) \
                $((width + 2 * margin)) $((height + 2 * margin))) && read -r fx fy fw fh <<<"$frame" &&
            { [ -z "$sized" ] || { about "$fw" "$width" && about "$fh" "$height"; }; }; then
            if [ -z "$place" ]; then break; fi
            local px py
            read -r px py <<<"$place"
            if about "$fx" "$px" && about "$fy" "$py"; then break; fi
        fi
        ((SECONDS - start < patience)) || fail "$what: its outer frame is at ${frame:-nowhere} (x y width height), \
expected ${width}x$height${place:+ at $place} in the screen's pixels at scale $scale (see $out/look.png)"
        sleep 0.1
    done
    screenshot "$what"
    cp "$out/look.png" "$shot"
    note "$what: outer frame at $frame (x y width height, the screen's pixels at scale $scale)"
}

# Moves the pointer onto the screen's pixel X Y, checks that the compositor
# draws it there (and, under Xwayland, that X puts it there too), and clicks.
click_at()
{
    local x=$1 y=$2 start=$SECONDS with="$out/pointer-drawn.png" without="$out/pointer-hidden.png" box
    local mx my
    mx=$(awk -v v="$x" -v s="$pointer_scale" 'BEGIN { printf "%d", v / s + 0.5 }')
    my=$(awk -v v="$y" -v s="$pointer_scale" 'BEGIN { printf "%d", v / s + 0.5 }')
    send move "$mx" "$my"
    while :; do
        ((SECONDS - start < patience)) || fail "the pointer is not drawn at $x, $y (see $with)"
        shoot "$without" && shoot "$with" cursor || fail "the $desktop compositor took no screenshot"
        box=$({ compare "$without" "$with" -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null ||
            true; } | convert - -crop 48x48+$((x - 16))+$((y - 16)) +repage -format '%@' info:) || box=
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0)); then
            local px=$((x - 16 + BASH_REMATCH[3])) py=$((y - 16 + BASH_REMATCH[4]))
            ((px >= x - 12 && px <= x && py >= y - 12 && py <= y)) && break
        fi
        send move "$mx" "$my"
        sleep 0.1
    done
    # Under Xwayland, X must put the pointer there too. KWin, where X11 programs
    # apply its scale, tells Xwayland where the pointer enters a window in
    # logical pixels, unscaled, and its moves within the window scaled: a
    # pointer that jumps onto a window, as the fake input's does, stands
    # elsewhere for X until it moves within it, as a real mouse's does.
    if [ "$platform" = xcb ]; then
        local seen
        seen=$(x_pointer)
        if ! near_the_pointer "$seen" "$x" "$y"; then
            note "X puts the pointer at $seen after its jump onto $x, $y: it moves within the window"
            send move $((mx + 1)) "$my"
            send move "$mx" "$my"
            start=$SECONDS
            until seen=$(x_pointer) && near_the_pointer "$seen" "$x" "$y"; do
                ((SECONDS - start < patience)) || fail "X puts the pointer at $seen, not at $x, $y where it is drawn"
                sleep 0.1
            done
        fi
        note "X puts the pointer at $seen, where it is drawn"
    fi
    send click
}

# "x y" of the pointer in the X server.
x_pointer() { xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p'; }

# True when the pointer SEEN ("x y") stands within two pixels of X Y.
near_the_pointer()
{
    local sx sy
    read -r sx sy <<<"$1"
    [ -n "$sy" ] && ((sx - $2 <= 2 && $2 - sx <= 2 && sy - $3 <= 2 && $3 - sy <= 2))
}

# Starts the program with the variables VAR=VALUE... given, and waits for its
# speed dialog; sets label (the key label's box on the screen) and platform.
start_scaled_game()
{
    BRAMLO_TEST_DRAWS="$far_corner,$far_corner" start_game env "$@" "$bramlo"
    local start=$SECONDS
    label=
    until shoot "$out/look.png" && label=$(colour_box "$out/look.png" 80ffff 0 0 "$screen_pixels_wide" "$screen_pixels_high"); do
        ((SECONDS - start < patience)) || fail "no speed dialog on the screen within $patience s (see $out/look.png)"
        game_running || fail "bramlo ended before its speed dialog showed"
        sleep 0.1
    done
    platform=unknown
    if grep -q 'libqxcb\.so' "/proc/$game_pid/maps"; then
        platform=xcb
    elif grep -q 'libqwayland-generic\.so' "/proc/$game_pid/maps"; then
        platform=wayland
    fi
}

# The speed dialog and the game window of the program started, looked at and
# measured; sets dialog_sharpness, scores_sharpness and game_frame, and leaves
# the game running. Frames are checked where PLACES is "sized" (their sizes) or
# "placed" (their places too).
look_at_the_windows()
{
    local name=$1 places=$2 lx ly lw lh dialog_size game_size
    dialog_size="$(on_screen 362) $(on_screen 268)" game_size="$(on_screen 600) $(on_screen 453)"
    [ "$places" != any ] || dialog_size="any any" game_size="any any"
    read -r lx ly lw lh <<<"$label"
    # The key label's box stands 152, 16 logical pixels into the dialog's client area.
    local cx=$((lx - $(on_screen 152))) cy=$((ly - $(on_screen 16)))
    local place=
    [ "$places" != placed ] || place="$(on_screen 120) $(on_screen 136)"
    # shellcheck disable=SC2086  # the size's two numbers, one argument each
    wait_for_scaled_frame "$name-speed-dialog" "$cx" "$cy" $dialog_size "$place"
    # Found again on the frame at rest: the dialog may have moved as it was placed.
    label=$(colour_box "$shot" 80ffff 0 0 "$screen_pixels_wide" "$screen_pixels_high") || fail "no key label on $shot"
    read -r lx ly lw lh <<<"$label"
    dialog_sharpness=$(sharpness "$shot" "${lw}x$lh+$lx+$ly")
    # "Vallider", 104,168 129x49 in the client area: in its middle.
    click_at $((lx - $(on_screen 152) + $(on_screen 168))) $((ly - $(on_screen 16) + $(on_screen 192)))
    local start=$SECONDS
    # Gone once its key label is: the game window's labels are written in the same cyan, elsewhere.
    while shoot "$out/look.png" && [ "$(colour_box "$out/look.png" 80ffff "$lx" "$ly" "$lw" "$lh")" = "$label" ]; do
        ((SECONDS - start < patience)) || fail "a click on \"Vallider\" did not close the speed dialog (see $out/look.png)"
        sleep 0.1
    done
    # The game window: its "Score Niveau" label, grey, right of the field, is the top one of its colour.
    local scores='' sx sy sw sh
    start=$SECONDS
    until shoot "$out/look.png" && scores=$(first_grey_label "$out/look.png"); do
        ((SECONDS - start < patience)) || fail "no game window on the screen within $patience s (see $out/look.png)"
        sleep 0.1
    done
    read -r sx sy sw sh <<<"$scores"
    # The label stands 487, 16 logical pixels into the game window's client area.
    [ "$places" != placed ] || place="$(on_screen 100) $(on_screen 100)"
    # shellcheck disable=SC2086  # the size's two numbers, one argument each
    wait_for_scaled_frame "$name-game-window" $((sx - $(on_screen 487))) $((sy - $(on_screen 16))) $game_size "$place"
    game_frame=$frame
    scores=$(first_grey_label "$shot") || fail "no \"Score Niveau\" label on $shot"
    read -r sx sy sw sh <<<"$scores"
    scores_sharpness=$(sharpness "$shot" "${sw}x$sh+$sx+$sy")
}

# "x y width height" of the "Score Niveau" label on FILE: the topmost of the
# game window's labels, solid grey boxes (89 x 17 logical pixels for this one)
# at the left edge of the scores, told from the same grey in a shadow's
# gradient by runs of it wider than any letter.
first_grey_label()
{
    local box
    box=$(convert "$1" -fill black +opaque '#808080' -fill white -opaque '#808080' \
        -morphology Erode "Rectangle:$(on_screen 20)x1" -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0)) || return 1
    # Erosion takes half the kernel's width off the run's left end.
    local x=$((BASH_REMATCH[3] - $(on_screen 20) / 2)) y=${BASH_REMATCH[4]}
    echo "$x $y $(on_screen 89) $(on_screen 17)"
}

# Waits for the first box, once the head has run into the right wall: the
# screen changes over an area larger than the head, which must lie within the
# game window's frame.
check_first_box_over_the_game()
{
    local gx gy gw gh previous="$out/before-box.png" start=$SECONDS changed box
    read -r gx gy gw gh <<<"$game_frame"
    shoot "$previous" || fail "the $desktop compositor took no screenshot"
    while :; do
        ((SECONDS - start < patience)) || fail "no box within $patience s (see $out/look.png)"
        sleep 0.1
        shoot "$out/look.png" || fail "the $desktop compositor took no screenshot"
        box=$({ compare -fuzz 10% "$previous" "$out/look.png" -compose src -highlight-color white -lowlight-color black \
            png:- 2>/dev/null || true; } | convert - -format '%@' info:) || box=
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
            ((BASH_REMATCH[1] > $(on_screen 100) && BASH_REMATCH[2] > $(on_screen 60))); then
            changed=$box
            break
        fi
        cp "$out/look.png" "$previous"
    done
    screenshot first-box
    cp "$out/look.png" "$shot"
    [[ $changed =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
    local bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=${BASH_REMATCH[3]} by=${BASH_REMATCH[4]}
    note "the first box: the screen changed over $bx $by $bw $bh, the game window's frame at $game_frame"
    if [ "${boxes_placed_by:-}" = compositor ]; then
        note "the first box stands where $desktop puts a Wayland program's boxes (not checked)"
        return 0
    fi
    ((bx >= gx && by >= gy && bx + bw <= gx + gw && by + bh <= gy + gh)) ||
        fail "the first box opened beside the game window, not over it ($shot)"
}

# Stops the program started, and waits until its windows are gone.
stop_scaled_game()
{
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    # Its game window's labels, cyan on grey, would pass for the next speed dialog's key label.
    local start=$SECONDS
    while shoot "$out/look.png" && first_grey_label "$out/look.png" >/dev/null; do
        ((SECONDS - start < patience)) || fail "the game window stays on the screen after the game ended (see $out/look.png)"
        sleep 0.1
    done
}

check_at_scale()
{
    require_desktop_tools
    exec {desktop_lock}>"${TMPDIR:-/tmp}/bramlo-desktop-test.lock"
    flock "$desktop_lock"
    start_session
    start_compositor
    note "$desktop at scale $scale ($scale_mode) on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY, its Xwayland on ${DISPLAY:-none}"
    start_input
    desktop_ready
    export XDG_CURRENT_DESKTOP

    # The reference: the same program drawn natively on Wayland at this scale.
    start_scaled_game QT_QPA_PLATFORM=wayland
    [ "$platform" = wayland ] || fail "the reference does not run on Qt's Wayland platform"
    # Its frames are not the game's on KWin (Qt is not told of KWin's bar): not checked.
    look_at_the_windows wayland-reference any
    local reference_dialog=$dialog_sharpness reference_scores=$scores_sharpness
    stop_scaled_game

    # The program as a player starts it.
    start_scaled_game
    [ "$platform" = "$expected_platform" ] ||
        fail "bramlo runs on Qt's ${platform:-unknown} platform here, not $expected_platform"
    note "bramlo runs on Qt's $platform platform"
    local places=sized
    [ "$platform" != xcb ] || places=placed
    look_at_the_windows bramlo "$places"
    check_sharp "the speed dialog's key label" "$dialog_sharpness" "$reference_dialog"
    check_sharp "the \"Score Niveau\" label" "$scores_sharpness" "$reference_scores"
    check_first_box_over_the_game
    stop_scaled_game
}
