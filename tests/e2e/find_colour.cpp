// Finds where a colour lies in an X window: prints the smallest box that holds
// every pixel of exactly that colour, as WIDTHxHEIGHT+X+Y in the window's own
// pixels, or 0x0+0+0 when there is none. A look at the head this way costs a
// millisecond, where a screenshot read by ImageMagick costs a hundred: on a
// busy machine the head moves few steps between two looks.
//
// Usage: find_colour WINDOW_ID RRGGBB   (the window id decimal or 0x hex; the display from $DISPLAY)

#include "e2e/x_client.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A channel of a pixel, through the visual's mask for it (8 bits on the test's 24-bit screen).
unsigned long channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    return (pixel & mask) >> shift;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID RRGGBB\n", argv[0]);
        return 2;
    }
    const Window window = e2e::windowIdOrExit(argv[0], argv[1]);
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(argv[2], &end, 16);
    if (end == argv[2] || *end != '\0' || rgb > 0xFFFFFF) {
        std::fprintf(stderr, "%s: not a colour RRGGBB: %s\n", argv[0], argv[2]);
        return 2;
    }
    Display* display = e2e::displayOrExit(argv[0]);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes))
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "%s: cannot read window %s\n", argv[0], argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    int left = image->width, top = image->height, right = -1, bottom = -1;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned long found = channel(pixel, image->red_mask) << 16 |
                                        channel(pixel, image->green_mask) << 8 | channel(pixel, image->blue_mask);
            if (found != rgb)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        std::printf("0x0+0+0\n");
    else
        std::printf("%dx%d+%d+%d\n", right - left + 1, bottom - top + 1, left, top);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
