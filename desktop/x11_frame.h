// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame an X11 window manager draws, as it gives it (_NET_FRAME_EXTENTS),
// read on a connection of the program's own: around one of the program's
// windows, or around a window mapped minimized for the purpose, which the
// window manager frames as any other and never shows.
//
// libxcb is opened at run time: wherever an X server answers, Qt's X11
// platform has it. The few types below are its stable ABI (xcb.h, xproto.h).

#include "desktop/twips.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace desktop {
namespace xcb_abi {

struct Cookie {
    unsigned int sequence;
};
struct AtomReply {
    std::uint8_t responseType, pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t atom;
};
struct ScreenIterator {
    const std::uint32_t* screen; // xcb_screen_t, whose first field is its root window
    int rem, index;
};

constexpr std::uint32_t atomAtom = 4, cardinalAtom = 6, wmHintsAtom = 35;
constexpr std::uint8_t replaceMode = 0;

/// libxcb's functions, or none where it cannot be opened.
struct Xcb {
    void* handle = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    template <typename F>
    F get(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    using Connection = void;
    Connection* (*connect)(const char*, int*) = get<Connection* (*)(const char*, int*)>("xcb_connect");
    int (*hasError)(Connection*) = get<int (*)(Connection*)>("xcb_connection_has_error");
    void (*disconnect)(Connection*) = get<void (*)(Connection*)>("xcb_disconnect");
    const void* (*setup)(Connection*) = get<const void* (*)(Connection*)>("xcb_get_setup");
    ScreenIterator (*roots)(const void*) = get<ScreenIterator (*)(const void*)>("xcb_setup_roots_iterator");
    std::uint32_t (*generateId)(Connection*) = get<std::uint32_t (*)(Connection*)>("xcb_generate_id");
    Cookie (*createWindow)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::int16_t, std::int16_t,
                           std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint32_t, std::uint32_t,
                           const void*) =
        get<Cookie (*)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::int16_t, std::int16_t,
                       std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint32_t, std::uint32_t,
                       const void*)>("xcb_create_window");
    Cookie (*changeProperty)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t,
                             std::uint32_t, const void*) =
        get<Cookie (*)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t,
                       std::uint32_t, const void*)>("xcb_change_property");
    Cookie (*mapWindow)(Connection*, std::uint32_t) = get<Cookie (*)(Connection*, std::uint32_t)>("xcb_map_window");
    Cookie (*destroyWindow)(Connection*,
                            std::uint32_t) = get<Cookie (*)(Connection*, std::uint32_t)>("xcb_destroy_window");
    int (*flush)(Connection*) = get<int (*)(Connection*)>("xcb_flush");
    Cookie (*internAtom)(Connection*, std::uint8_t, std::uint16_t, const char*) =
        get<Cookie (*)(Connection*, std::uint8_t, std::uint16_t, const char*)>("xcb_intern_atom");
    AtomReply* (*internAtomReply)(Connection*, Cookie,
                                  void**) = get<AtomReply* (*)(Connection*, Cookie, void**)>("xcb_intern_atom_reply");
    Cookie (*getProperty)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t) =
        get<Cookie (*)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                       std::uint32_t)>("xcb_get_property");
    void* (*getPropertyReply)(Connection*, Cookie,
                              void**) = get<void* (*)(Connection*, Cookie, void**)>("xcb_get_property_reply");
    void* (*propertyValue)(const void*) = get<void* (*)(const void*)>("xcb_get_property_value");
    int (*propertyLength)(const void*) = get<int (*)(const void*)>("xcb_get_property_value_length");

    bool usable() const
    {
        return handle && connect && hasError && disconnect && setup && roots && generateId && createWindow &&
               changeProperty && mapWindow && destroyWindow && flush && internAtom && internAtomReply && getProperty &&
               getPropertyReply && propertyValue && propertyLength;
    }

    std::uint32_t atom(Connection* c, std::string_view name) const
    {
        AtomReply* reply =
            internAtomReply(c, internAtom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
        const std::uint32_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    /// The window's _NET_FRAME_EXTENTS, once the window manager has set them.
    std::optional<FrameMargins> extents(Connection* c, std::uint32_t window, std::uint32_t property) const
    {
        void* reply = getPropertyReply(c, getProperty(c, 0, window, property, cardinalAtom, 0, 4), nullptr);
        std::optional<FrameMargins> margins;
        if (reply && propertyLength(reply) == 4 * 4) {
            const auto* v = static_cast<const std::uint32_t*>(propertyValue(reply));
            margins = FrameMargins{static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                                   static_cast<int>(v[3])};
        }
        std::free(reply);
        return margins;
    }
};

} // namespace xcb_abi

/// The extents the window manager gives for the X11 window, in its pixels.
inline std::optional<FrameMargins> frameExtentsOf(std::uintptr_t window)
{
    const xcb_abi::Xcb xcb;
    if (!xcb.usable())
        return {};
    void* c = xcb.connect(nullptr, nullptr);
    std::optional<FrameMargins> margins;
    if (c && !xcb.hasError(c))
        margins = xcb.extents(c, static_cast<std::uint32_t>(window), xcb.atom(c, "_NET_FRAME_EXTENTS"));
    if (c)
        xcb.disconnect(c);
    return margins;
}

/// The frame the window manager draws around a window of the program's, read
/// on a window mapped minimized, in the X server's pixels; none where no window
/// manager frames it within a second.
inline std::optional<FrameMargins> windowManagersFrame()
{
    const xcb_abi::Xcb xcb;
    if (!xcb.usable())
        return {};
    void* c = xcb.connect(nullptr, nullptr);
    std::optional<FrameMargins> margins;
    if (c && !xcb.hasError(c)) {
        const std::uint32_t root = *xcb.roots(xcb.setup(c)).screen;
        const std::uint32_t window = xcb.generateId(c);
        xcb.createWindow(c, 0, window, root, 0, 0, 100, 100, 0, 1, 0, 0, nullptr);
        // Minimized from the start (WM_HINTS: StateHint, IconicState), and kept
        // off the task bar and the pager.
        const std::uint32_t hints[9] = {2, 0, 3, 0, 0, 0, 0, 0, 0};
        xcb.changeProperty(c, xcb_abi::replaceMode, window, xcb_abi::wmHintsAtom, xcb_abi::wmHintsAtom, 32, 9, hints);
        const std::uint32_t states[2] = {xcb.atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         xcb.atom(c, "_NET_WM_STATE_SKIP_PAGER")};
        xcb.changeProperty(c, xcb_abi::replaceMode, window, xcb.atom(c, "_NET_WM_STATE"), xcb_abi::atomAtom, 32, 2,
                           states);
        const std::uint32_t extents = xcb.atom(c, "_NET_FRAME_EXTENTS");
        xcb.mapWindow(c, window);
        xcb.flush(c);
        using namespace std::chrono;
        for (const auto until = steady_clock::now() + seconds(1); !margins && steady_clock::now() < until;) {
            margins = xcb.extents(c, window, extents);
            if (!margins)
                std::this_thread::sleep_for(milliseconds(5));
        }
        xcb.destroyWindow(c, window);
        xcb.flush(c);
    }
    if (c)
        xcb.disconnect(c);
    return margins;
}

} // namespace desktop
