#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Saves what KWin shows as a PNG, through its org.kde.KWin.ScreenShot2
interface (KWin started with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1).

Usage: kwin_screenshot.py FILE.png [--cursor]
"""

import os
import struct
import sys
import threading
import zlib

from gi.repository import Gio, GLib

# The QImage formats of 32 bits a pixel, their bytes blue, green, red, alpha on this machine.
BGRA_FORMATS = {4, 5, 6}  # RGB32, ARGB32, ARGB32_Premultiplied


def png(width, height, stride, bgra):
    """The pixels as an RGB PNG, made with zlib alone."""
    rows = bytearray()
    for y in range(height):
        row = bgra[y * stride:y * stride + 4 * width]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows += b"\0" + rgb

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b""))


def main():
    target = sys.argv[1]
    options = {"include-cursor": GLib.Variant("b", "--cursor" in sys.argv[2:]),
               "native-resolution": GLib.Variant("b", True)}
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    # KWin answers, then writes the pixels: read them meanwhile, the pipe holds far fewer.
    pixels = []
    reader = threading.Thread(target=lambda: pixels.append(os.fdopen(read_end, "rb").read()))
    reader.start()
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
        GLib.Variant("(a{sv}h)", (options, 0)), GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, -1, fds, None)
    del fds  # our copy of the write end: the reader sees the end of the pixels once KWin closes its own
    reader.join()
    meta = reply.unpack()[0]
    if meta.get("format") not in BGRA_FORMATS:
        sys.exit("kwin_screenshot: pixels of QImage format %s" % meta.get("format"))
    data = png(meta["width"], meta["height"], meta["stride"], pixels[0])
    with open(target + ".part", "wb") as out:
        out.write(data)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
