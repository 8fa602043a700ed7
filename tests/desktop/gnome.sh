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
# Usage: gnome.sh PROGRAMS OUTPUT_FOLDER
#   PROGRAMS: the build's tests/desktop, with bramlo_under_test and plain_window

[ $# -eq 2 ] || { echo "usage: $0 PROGRAMS OUTPUT_FOLDER" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/wayland/desktop_lib.sh
source "$here/wayland/desktop_lib.sh"
programs=$1
bramlo=$programs/bramlo_under_test
out=$2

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
    setsid gnome-shell --headless --wayland --virtual-monitor "${screen_width}x$screen_height" \
        --wayland-display=wayland-gnome </dev/null >"$out/compositor.log" 2>&1 &
    compositor_pid=$!
    export WAYLAND_DISPLAY=wayland-gnome
    wait_for "GNOME Shell's Wayland socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    wait_for "GNOME Shell's screenshots" on_the_bus org.gnome.Shell.Screenshot
    wait_for "mutter's remote desktop" on_the_bus org.gnome.Mutter.RemoteDesktop
    wait_for "GNOME Shell's Xwayland" find_xwayland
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

play_on_the_desktop
