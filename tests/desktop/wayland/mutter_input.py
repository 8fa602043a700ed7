#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Real input for GNOME Shell through mutter's remote desktop, one command a
line on standard input, "ok" on standard output once mutter has taken it.

    key CODE        presses and releases the key of evdev code CODE
    press CODE      holds it down (a modifier); release CODE lets it go
    move X Y        moves the pointer to X, Y in logical pixels
    click           presses and releases the left button

One session lasts the whole run: its keyboard and pointer are the seat's only
ones, and they go away with it. Mutter offers relative motion only without a
screen cast: a move goes to the screen's bottom-right corner first (far from
the top-left one, which opens the overview), then to its place.

Usage: mutter_input.py SCREEN_WIDTH SCREEN_HEIGHT
"""

import sys

from gi.repository import Gio, GLib

LEFT_BUTTON = 0x110  # BTN_LEFT
SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, args=None, reply=None):
        return bus.call_sync(SERVICE, path, interface, method, args,
                             GLib.VariantType(reply) if reply else None,
                             Gio.DBusCallFlags.NONE, -1, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession", None, "(o)").unpack()[0]
    call(session, SESSION, "Start")

    def key(code, down):
        call(session, SESSION, "NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, down)))

    def motion(dx, dy):
        call(session, SESSION, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(dx), float(dy))))

    def button(down):
        call(session, SESSION, "NotifyPointerButton", GLib.Variant("(ib)", (LEFT_BUTTON, down)))

    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["key"] and len(words) == 2:
            key(int(words[1]), True)
            key(int(words[1]), False)
        elif words[:1] == ["press"] and len(words) == 2:
            key(int(words[1]), True)
        elif words[:1] == ["release"] and len(words) == 2:
            key(int(words[1]), False)
        elif words[:1] == ["move"] and len(words) == 3:
            motion(100 * width, 100 * height)
            motion(int(words[1]) - (width - 1), int(words[2]) - (height - 1))
        elif words == ["click"]:
            button(True)
            button(False)
        else:
            sys.exit("mutter_input: unknown command: " + line.strip())
        print("ok", flush=True)


if __name__ == "__main__":
    main()
