// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks an X window to close the way a window manager's close box does: a
// WM_DELETE_WINDOW client message. (Destroying the window, as `xdotool
// windowclose` does, is not a close: the program would never hear of it.)
//
// Usage: close_window WINDOW_ID   (decimal or 0x hex; the display from $DISPLAY)

#include "tests/desktop/e2e/x_client.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window id = e2e::windowIdOrExit(argv[0], argv[1]);
    Display* display = e2e::displayOrExit(argv[0]);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, id, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
