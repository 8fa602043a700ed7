#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole game of the real program on GNOME Shell, started headless on
# Wayland with a virtual monitor: typed into and clicked through mutter's
# remote desktop (org.gnome.Mutter.RemoteDesktop), looked at on GNOME Shell's
# screenshots (gnome-screenshot). The windows must have mutter's own title bar
# (Adwaita: 37 pixels, a close button alone), the outer frames the game sets,
# and the boxes over the game window with their whole titles.
# See tests/desktop/wayland/desktop_lib.sh for the game played.
#
# Usage: gnome.sh PROGRAMS OUTPUT_FOLDER [SCALE MODE]
#   PROGRAMS: the build's tests/desktop, with bramlo_under_test and plain_window
#   SCALE MODE: at a scale beyond 1, the checks of wayland/scaled_lib.sh instead
#   of the whole game; MODE is how mutter scales: "integer" (its default, with
#   the session's xsettings giving X11 programs the scale) or "fractional"
#   (scale-monitor-framebuffer); "no-x11" at scale 1 is GNOME without Xwayland.

[ $# -eq 2 ] || [ $# -eq 4 ] || { echo "usage: $0 PROGRAMS OUTPUT_FOLDER [SCALE integer|fractional|no-x11]" >&2; exit 2; }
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
    integer)
        # mutter lays its screens out in pixels: X11 programs draw at them, at the xsettings' Xft.dpi.
        expected_platform=xcb pointer_scale=$scale ;;
    fractional)
        # mutter lays them out in logical pixels and enlarges X11 windows: Wayland is sharp.
        # mutter 43 places a Wayland program's boxes by its own rules: Qt 6.4 cannot
        # mark them as the game window's dialogs (gtk-shell's set_modal).
        expected_platform=wayland pointer_scale=$scale boxes_placed_by=compositor ;;
    no-x11)
        # GNOME without Xwayland (--no-x11): Qt takes Wayland, with its own bar; mutter places the boxes.
        expected_platform=wayland pointer_scale=1 boxes_placed_by=compositor ;;
    *) echo "$0: no such way of scaling: $scale_mode" >&2; exit 2 ;;
esac
if [ -n "$scale_mode" ]; then
    # 1280 x 800 logical pixels: room for the game window at its place under the top bar.
    screen_pixels_wide=$(awk -v s="$scale" 'BEGIN { print 1280 * s }')
    screen_pixels_high=$(awk -v s="$scale" 'BEGIN { print 800 * s }')
    screen_width=$screen_pixels_wide screen_height=$screen_pixels_high
    screen_top=33   # GNOME Shell's top bar, light words on black
fi

desktop=gnome
readonly bar_height=37
readonly head_under_a_box=59b159   # the head's green as mutter dims the game window under its modal box
readonly wallpaper=023c88   # GNOME's own background colour, shown where no picture is set

start_compositor()
{
    command -v gnome-shell >/dev/null || fail "gnome-shell is missing (./test installs it)"
    # GNOME Shell looks for the login manager on the system bus: a stand-in bus answers it.
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus
    dbus-daemon --session --address="$DBUS_SYSTEM_BUS_ADDRESS" --nofork --nopidfile \
        </dev/null >"$out/system-bus.log" 2>&1 &
    helper_pids+=($!)
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
    # A plain background, no screen lock, no animation and no banner: the screenshots show the windows at rest.
    gsettings set org.gnome.desktop.background picture-uri ''
    gsettings set org.gnome.desktop.background picture-uri-dark ''
    gsettings set org.gnome.desktop.background primary-color "#$wallpaper"
    gsettings set org.gnome.desktop.session idle-delay 0
    gsettings set org.gnome.desktop.screensaver lock-enabled false
    gsettings set org.gnome.desktop.interface enable-animations false
    gsettings set org.gnome.desktop.notifications show-banners false
    [ "$scale_mode" != integer ] || gsettings set org.gnome.desktop.interface scaling-factor "$scale"
    [ "$scale_mode" != fractional ] || gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
    local no_x11=()
    [ "$scale_mode" != no-x11 ] || no_x11=(--no-x11)
    setsid gnome-shell --headless --wayland "${no_x11[@]}" --virtual-monitor "${screen_width}x$screen_height" \
        --wayland-display=wayland-gnome </dev/null >"$out/compositor.log" 2>&1 &
    compositor_pid=$!
    export WAYLAND_DISPLAY=wayland-gnome
    wait_for "GNOME Shell's Wayland socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    wait_for "GNOME Shell's screenshots" on_the_bus org.gnome.Shell.Screenshot
    wait_for "mutter's remote desktop" on_the_bus org.gnome.Mutter.RemoteDesktop
    [ "$scale_mode" = no-x11 ] || wait_for "GNOME Shell's Xwayland" find_xwayland
    if [ "$scale_mode" = fractional ]; then
        /usr/bin/python3 "$here/wayland/mutter_scale.py" "$scale" >>"$out/compositor.log" 2>&1 ||
            fail "mutter took no scale $scale (see $out/compositor.log)"
    fi
    # The remote desktop's relative moves count logical pixels, whichever way mutter lays out its screens.
    [ -z "$scale_mode" ] || screen_width=1280 screen_height=800
    if [ "$scale_mode" = integer ]; then
        # As in a real session, the session's xsettings tell X11 programs the scale.
        /usr/libexec/gsd-xsettings </dev/null >"$out/xsettings.log" 2>&1 &
        helper_pids+=($!)
        local dpi=$((96 * scale))
        wait_for "the xsettings' Xft.dpi $dpi" sh -c "xprop -root RESOURCE_MANAGER | grep -q 'Xft.dpi:[^0-9]*$dpi'"
    fi
}

start_input()
{
    coproc input { exec /usr/bin/python3 "$here/wayland/mutter_input.py" "$screen_width" "$screen_height" 2>"$out/input.log"; }
    input_pid=$!
}

# The shell opens on its overview: Escape leaves it for the bare desktop. The
# seat has no keyboard until the first key of the session, which is lost: the
# key goes again until the desktop shows.
desktop_ready()
{
    local look="$out/look.png" start=$SECONDS
    while ((SECONDS - start < patience)); do
        send key 1
        shoot "$look" || fail "GNOME Shell took no screenshot"
        [ "$(pixel "$look" 20 400)" = "$wallpaper" ] && return 0
    done
    fail "GNOME Shell stays on its overview (see $look)"
}

# True when the top bar on FILE shows the game's icon before the focused
# window's program, not the one GNOME shows for a window without any (the
# plain window's).
shows_the_icon()
{
    local changed
    changed=$(pixels_changed "$plain_shot" "$1" 18x18+131+7) || exit 1
    ((changed > 40))
}

shoot()
{
    local with=()
    [ "${2:-}" = cursor ] && with=(-p)
    gnome-screenshot "${with[@]}" -f "$1" 2>>"$out/screenshots.log" && [ -s "$1" ]
}

if [ -n "$scale_mode" ]; then check_at_scale; else play_on_the_desktop; fi
