// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// plain_window: a plain X11 window of a fixed size, titled and placed as
// asked, for the desktop to frame as any other: its title bar, title and
// buttons are what the desktop draws for every window of a fixed size, which
// the game's windows must match. Stays until killed.
//
// Usage: plain_window TITLE X Y WIDTH HEIGHT   (the display from $DISPLAY)

#include "tests/desktop/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s TITLE X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "%s: no window of %s x %s\n", argv[0], argv[4], argv[5]);
        return 2;
    }
    Display* display = e2e::displayOrExit(argv[0]);
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | USSize | PMinSize | PMaxSize;
    size->x = x;
    size->y = y;
    size->width = size->min_width = size->max_width = width;
    size->height = size->min_height = size->max_height = height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
    XStoreName(display, window, title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    XClassHint names{const_cast<char*>("plain_window"), const_cast<char*>("plain_window")};
    XSetClassHint(display, window, &names);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = True;
    XSetWMHints(display, window, hints);
    XFree(hints);
    XMapWindow(display, window);
    XFlush(display);
    for (XEvent event;;)
        XNextEvent(display, &event);
}
