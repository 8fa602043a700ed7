#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole game of the real program on KDE Plasma's KWin, started headless on
# Wayland with a virtual screen: typed into and clicked through KWin's fake
# input (org_kde_kwin_fake_input, by wayland/kwin_input), looked at on KWin's
# screenshots (org.kde.KWin.ScreenShot2, by wayland/kwin_screenshot.py). The
# windows must have KWin's own title bar (Breeze: 37 pixels), the outer frames
# the game sets, and the boxes over the game window with their whole titles.
# See tests/desktop/wayland/desktop_lib.sh for the game played.
#
# Usage: kde.sh PROGRAMS OUTPUT_FOLDER [SCALE MODE]
#   PROGRAMS: the build's tests/desktop, with bramlo_under_test, plain_window and kwin_input
#   SCALE MODE: at a scale beyond 1, the checks of wayland/scaled_lib.sh instead
#   of the whole game; MODE is how KWin scales X11 windows: "system" (its
#   default, "scaled by the system") or "self" (X11 programs "apply scaling
#   themselves": [Xwayland] Scale in kwinrc and Xft.dpi, as Plasma's settings set them).

[ $# -eq 2 ] || [ $# -eq 4 ] || { echo "usage: $0 PROGRAMS OUTPUT_FOLDER [SCALE system|self]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/wayland/desktop_lib.sh
source "$here/wayland/desktop_lib.sh"
# shellcheck source=tests/desktop/wayland/scaled_lib.sh
source "$here/wayland/scaled_lib.sh"
programs=$1
bramlo=$programs/bramlo_under_test
out=$2
scale=${3:-1}
scale_mode=${4:-}
case $scale_mode in
    '') ;;
    system) expected_platform=wayland ;;   # KWin enlarges X11 windows: Wayland is sharp
    self) expected_platform=xcb ;;         # X11 programs draw at the screen's pixels
    *) echo "$0: no such way of scaling: $scale_mode" >&2; exit 2 ;;
esac
if [ -n "$scale_mode" ]; then
    # KWin's pointer moves in logical pixels; 1280 x 800 of them.
    pointer_scale=$scale screen_width=1280 screen_height=800
    screen_pixels_wide=$(awk -v s="$scale" 'BEGIN { print 1280 * s }')
    screen_pixels_high=$(awk -v s="$scale" 'BEGIN { print 800 * s }')
fi

desktop=kde
readonly bar_height=37
readonly head_under_a_box=$head_colour   # KWin leaves a window under a box as it is

start_compositor()
{
    local kwin
    kwin=$(command -v kwin_wayland) || fail "kwin_wayland is missing (./test installs kwin-wayland)"
    # The packaged binary carries a file capability that a container may refuse to grant: a copy has none.
    mkdir -p "$session_dir/bin"
    cp "$kwin" "$session_dir/bin/kwin_wayland"
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
    # No screen lock and no animation: the screenshots show the windows at rest.
    printf '[Daemon]\nAutolock=false\nLockOnResume=false\nTimeout=0\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
    printf '[KDE]\nAnimationDurationFactor=0\n' >"$XDG_CONFIG_HOME/kdeglobals"
    local scaled=()
    [ -z "$scale_mode" ] || scaled=(--scale "$scale")
    [ "$scale_mode" != self ] || printf '[Xwayland]\nScale=%s\n' "$scale" >"$XDG_CONFIG_HOME/kwinrc"
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        setsid "$session_dir/bin/kwin_wayland" --virtual --width "$screen_width" --height "$screen_height" \
        "${scaled[@]}" --xwayland --socket wayland-kde </dev/null >"$out/compositor.log" 2>&1 &
    compositor_pid=$!
    export WAYLAND_DISPLAY=wayland-kde
    wait_for "KWin's Wayland socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    wait_for "KWin on the session bus" on_the_bus org.kde.KWin
    wait_for "KWin's Xwayland" find_xwayland
    if [ "$scale_mode" = self ]; then
        # What Plasma's display settings give X11 programs with this mode.
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
            "$(printf 'Xft.dpi:\t%d\n' "$(awk -v s="$scale" 'BEGIN { print int(96 * s + 0.5) }')")" ||
            fail "cannot set Xft.dpi on KWin's Xwayland"
    fi
}

start_input()
{
    [ -x "$programs/kwin_input" ] || fail "no $programs/kwin_input (the build makes it)"
    coproc input { exec "$programs/kwin_input" 2>"$out/input.log"; }
    input_pid=$!
}

desktop_ready() { :; }

# True when the game window's bar on FILE shows its icon at the left, the
# head's green in it (within a tenth, as KWin scales the icon to the bar).
shows_the_icon()
{
    local box
    box=$(convert "$1" -crop "32x$bar_height+100+100" +repage -fuzz 10% -fill black +opaque "#$head_colour" \
        -format '%@' info: 2>/dev/null)
    [[ $box =~ ^[1-9][0-9]*x[1-9][0-9]*\+ ]]
}

shoot()
{
    local with=()
    [ "${2:-}" = cursor ] && with=(--cursor)
    /usr/bin/python3 "$here/wayland/kwin_screenshot.py" "$1" "${with[@]}" 2>>"$out/screenshots.log"
}

if [ -n "$scale_mode" ]; then check_at_scale; else play_on_the_desktop; fi
