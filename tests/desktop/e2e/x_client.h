// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the end-to-end tests' small X clients share: a window id from the
// command line and the display from $DISPLAY, or a message and an exit status.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace e2e {

/// The window id in `text` (decimal or 0x hex); prints why and exits with status 2 when it is none.
inline Window windowIdOrExit(const char* program, const char* text)
{
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || id == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", program, text);
        std::exit(2);
    }
    return static_cast<Window>(id);
}

/// The display of $DISPLAY; prints why and exits with status 1 when it cannot be opened.
inline Display* displayOrExit(const char* program)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", program);
        std::exit(1);
    }
    return display;
}

} // namespace e2e
