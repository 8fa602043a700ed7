#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sets the scale of mutter's one logical monitor through its display
configuration (org.gnome.Mutter.DisplayConfig), for this session only, as
GNOME's Settings does; fractional scales need mutter's logical layout
(scale-monitor-framebuffer). Prints the layout mode and scale then in force.

Usage: mutter_scale.py SCALE
"""

import sys

from gi.repository import Gio, GLib

STATE = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"
TEMPORARY = 1


def main():
    scale = float(sys.argv[1])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(method, args=None, reply=None):
        return bus.call_sync("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                             "org.gnome.Mutter.DisplayConfig", method, args,
                             GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, -1, None)

    serial, monitors, logical, _ = call("GetCurrentState", None, STATE).unpack()
    (connector, *_), modes, _ = monitors[0]
    mode = next(m for m in modes if m[6].get("is-current"))
    supported = mode[5]
    nearest = min(supported, key=lambda s: abs(s - scale))
    if abs(nearest - scale) > 0.01:
        sys.exit(f"mutter offers no scale {scale} for {connector} at {mode[0]}: {supported}")
    x, y, _, transform, _, _, _ = logical[0]
    call("ApplyMonitorsConfig", GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
         (serial, TEMPORARY, [(x, y, nearest, transform, True, [(connector, mode[0], {})])], {})))
    _, _, logical, props = call("GetCurrentState", None, STATE).unpack()
    print(f"layout-mode {props.get('layout-mode')} scale {logical[0][2]:.3f}")


main()
