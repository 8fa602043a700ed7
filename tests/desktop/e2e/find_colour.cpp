// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds one object of a colour in an X window, at most SIDE pixels on a side:
// prints the box of the largest patch of exactly that colour (its pixels
// touching, diagonals too), grown by the other patches that keep it within
// SIDE × SIDE (the head cut in parts by the bonus's glyph drawn over it), as
// WIDTHxHEIGHT+X+Y in the window's own pixels, or 0x0+0+0 when there is none.
// Other patches are left out: some segments of the lit trail have the head's
// green, each inside its own black outline. A look at the head this way costs
// a millisecond, where a screenshot read by ImageMagick costs a hundred: on a
// busy machine the head moves few steps between two looks.
//
// Usage: find_colour WINDOW_ID RRGGBB SIDE   (the window id decimal or 0x hex; the display from $DISPLAY)

#include "tests/desktop/e2e/x_client.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Box {
    int left, top, right, bottom; // inclusive; right < left when empty

    bool empty() const { return right < left; }
    void add(const Box& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

constexpr Box nothing{1 << 30, 1 << 30, -1, -1};

/// The patches of set pixels in a width × height mask, 8-connected: each one's
/// box and its count of pixels.
struct Patch {
    Box box;
    int pixels;
};

std::vector<Patch> patchesOf(std::vector<char>& mask, int width, int height)
{
    std::vector<Patch> patches;
    std::vector<int> todo;
    for (int start = 0; start < width * height; ++start) {
        if (!mask[static_cast<std::size_t>(start)])
            continue;
        Patch patch{nothing, 0};
        mask[static_cast<std::size_t>(start)] = 0;
        todo.push_back(start);
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            const int x = at % width, y = at / width;
            patch.box.add({x, y, x, y});
            ++patch.pixels;
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
                    if (auto& cell = mask[static_cast<std::size_t>(ny * width + nx)]) {
                        cell = 0;
                        todo.push_back(ny * width + nx);
                    }
        }
        patches.push_back(patch);
    }
    return patches;
}

/// The largest patch, grown by the others while the whole stays within side × side.
Box oneObject(const std::vector<Patch>& patches, int side)
{
    if (patches.empty())
        return nothing;
    const auto largest = std::max_element(patches.begin(), patches.end(),
                                          [](const Patch& a, const Patch& b) { return a.pixels < b.pixels; });
    Box box = largest->box;
    for (const Patch& patch : patches) {
        Box grown = box;
        grown.add(patch.box);
        if (grown.right - grown.left < side && grown.bottom - grown.top < side)
            box = grown;
    }
    return box;
}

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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WINDOW_ID RRGGBB SIDE\n", argv[0]);
        return 2;
    }
    const Window window = e2e::windowIdOrExit(argv[0], argv[1]);
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(argv[2], &end, 16);
    if (end == argv[2] || *end != '\0' || rgb > 0xFFFFFF) {
        std::fprintf(stderr, "%s: not a colour RRGGBB: %s\n", argv[0], argv[2]);
        return 2;
    }
    const long side = std::strtol(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0' || side <= 0 || side > 1 << 16) {
        std::fprintf(stderr, "%s: not a size in pixels: %s\n", argv[0], argv[3]);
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
    std::vector<char> mask(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned long found = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                                        channel(pixel, image->blue_mask);
            if (found != rgb)
                continue;
            mask[static_cast<std::size_t>(y * image->width + x)] = 1;
        }
    }
    const Box box = oneObject(patchesOf(mask, image->width, image->height), static_cast<int>(side));
    if (box.empty())
        std::printf("0x0+0+0\n");
    else
        std::printf("%dx%d+%d+%d\n", box.right - box.left + 1, box.bottom - box.top + 1, box.left, box.top);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
