// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Wayland compositor says of its screens, asked before Qt starts: each
// one's pixels (wl_output) and its size in logical pixels (xdg-output), from
// which the program tells whether Xwayland would blur the game
// (desktop/platform_choice.h).
//
// libwayland-client is opened at run time: wherever a Wayland compositor
// answers, Qt's own Wayland platform has it, and the program needs it nowhere
// else. The few types below are its stable ABI (wayland-util.h).

#include "desktop/platform_choice.h"

#include <dlfcn.h>

#include <cstdint>
#include <list>
#include <vector>

namespace desktop {
namespace wayland_abi {

struct Message {
    const char* name;
    const char* signature;
    const struct Interface** types;
};
struct Interface {
    const char* name;
    int version;
    int requestCount;
    const Message* requests;
    int eventCount;
    const Message* events;
};

// xdg-output (unstable v1), which libwayland does not carry: its manager's
// get_xdg_output and the three events of version 1.
inline const Interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr};
inline const Message outputRequests[] = {{"destroy", "", noTypes}};
inline const Message outputEvents[] = {
    {"logical_position", "ii", noTypes}, {"logical_size", "ii", noTypes}, {"done", "", noTypes}};
inline const Interface xdgOutput = {"zxdg_output_v1", 1, 1, outputRequests, 3, outputEvents};
inline const Interface* getXdgOutputTypes[] = {&xdgOutput, nullptr}; // the wl_output filled in at run time
inline const Message managerRequests[] = {{"destroy", "", noTypes}, {"get_xdg_output", "no", getXdgOutputTypes}};
inline const Interface xdgOutputManager = {"zxdg_output_manager_v1", 1, 2, managerRequests, 0, nullptr};

/// The library's functions and data by name.
struct Library {
    void* handle;
    template <typename F>
    F get(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

} // namespace wayland_abi

/// The screens of the compositor at WAYLAND_DISPLAY, empty when none answers.
inline std::vector<OutputScale> waylandOutputs()
{
    using Proxy = void;
    const wayland_abi::Library lib{dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)};
    if (!lib.handle)
        return {};
    const auto connect = lib.get<Proxy* (*)(const char*)>("wl_display_connect");
    const auto roundtrip = lib.get<int (*)(Proxy*)>("wl_display_roundtrip");
    const auto disconnect = lib.get<void (*)(Proxy*)>("wl_display_disconnect");
    const auto construct = lib.get<Proxy* (*)(Proxy*, std::uint32_t, const void*, ...)>("wl_proxy_marshal_constructor");
    const auto constructVersioned = lib.get<Proxy* (*)(Proxy*, std::uint32_t, const void*, std::uint32_t, ...)>(
        "wl_proxy_marshal_constructor_versioned");
    const auto addListener = lib.get<int (*)(Proxy*, void (**)(), void*)>("wl_proxy_add_listener");
    const auto destroy = lib.get<void (*)(Proxy*)>("wl_proxy_destroy");
    const auto registryInterface = lib.get<const wayland_abi::Interface*>("wl_registry_interface");
    const auto outputInterface = lib.get<const wayland_abi::Interface*>("wl_output_interface");
    if (!connect || !roundtrip || !disconnect || !construct || !constructVersioned || !addListener || !destroy ||
        !registryInterface || !outputInterface)
        return {};
    wayland_abi::getXdgOutputTypes[1] = outputInterface;

    Proxy* display = connect(nullptr);
    if (!display)
        return {};

    struct Screen {
        OutputScale scale;
        Proxy* output = nullptr;
        Proxy* xdgOutput = nullptr;
    };
    struct State {
        std::list<Screen> screens; // stable addresses: each is its listeners' data
        Proxy* manager = nullptr;
        Proxy* registry = nullptr;
        decltype(constructVersioned) bind = nullptr;
        const wayland_abi::Interface* outputInterface = nullptr;
    } state{{}, nullptr, nullptr, constructVersioned, outputInterface};

    // Listeners are arrays of functions, one per event, called with the
    // listener's data and the object first.
    using Global = void (*)(void*, Proxy*, std::uint32_t, const char*, std::uint32_t);
    using GlobalRemove = void (*)(void*, Proxy*, std::uint32_t);
    static const Global onGlobal = [](void* data, Proxy* registry, std::uint32_t name, const char* interface,
                                      std::uint32_t version) {
        auto& s = *static_cast<State*>(data);
        const std::string_view kind = interface;
        if (kind == "wl_output") {
            const std::uint32_t v = std::min<std::uint32_t>(version, 2); // the scale event
            Screen& screen = s.screens.emplace_back();
            screen.output = s.bind(registry, 0, s.outputInterface, v, name, s.outputInterface->name, v, nullptr);
        } else if (kind == "zxdg_output_manager_v1") {
            s.manager = s.bind(registry, 0, &wayland_abi::xdgOutputManager, 1, name, wayland_abi::xdgOutputManager.name,
                               1u, nullptr);
        }
    };
    static const GlobalRemove onGlobalRemove = [](void*, Proxy*, std::uint32_t) {};
    static void (*registryListener[])() = {reinterpret_cast<void (*)()>(onGlobal),
                                           reinterpret_cast<void (*)()>(onGlobalRemove)};

    using Geometry = void (*)(void*, Proxy*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              const char*, const char*, std::int32_t);
    using Mode = void (*)(void*, Proxy*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t);
    using Done = void (*)(void*, Proxy*);
    using Scale = void (*)(void*, Proxy*, std::int32_t);
    using Pair = void (*)(void*, Proxy*, std::int32_t, std::int32_t);
    static const Geometry onGeometry = [](void*, Proxy*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          std::int32_t, const char*, const char*, std::int32_t) {};
    static const Mode onMode = [](void* data, Proxy*, std::uint32_t flags, std::int32_t w, std::int32_t h,
                                  std::int32_t) {
        constexpr std::uint32_t current = 1;
        if (flags & current) {
            auto& screen = *static_cast<Screen*>(data);
            screen.scale.pixelWidth = w;
            screen.scale.pixelHeight = h;
        }
    };
    static const Done onDone = [](void*, Proxy*) {};
    static const Scale onScale = [](void* data, Proxy*, std::int32_t factor) {
        static_cast<Screen*>(data)->scale.bufferScale = factor;
    };
    static void (*outputListener[])() = {reinterpret_cast<void (*)()>(onGeometry), reinterpret_cast<void (*)()>(onMode),
                                         reinterpret_cast<void (*)()>(onDone), reinterpret_cast<void (*)()>(onScale)};
    static const Pair onPosition = [](void*, Proxy*, std::int32_t, std::int32_t) {};
    static const Pair onSize = [](void* data, Proxy*, std::int32_t w, std::int32_t h) {
        auto& screen = *static_cast<Screen*>(data);
        screen.scale.logicalWidth = w;
        screen.scale.logicalHeight = h;
    };
    static void (*xdgOutputListener[])() = {reinterpret_cast<void (*)()>(onPosition),
                                            reinterpret_cast<void (*)()>(onSize), reinterpret_cast<void (*)()>(onDone)};

    // wl_display.get_registry is request 1 of the display.
    state.registry = construct(display, 1, registryInterface, nullptr);
    std::vector<OutputScale> outputs;
    if (state.registry && addListener(state.registry, registryListener, &state) == 0 && roundtrip(display) >= 0) {
        for (Screen& screen : state.screens) {
            if (screen.output)
                addListener(screen.output, outputListener, &screen);
            if (state.manager && screen.output) {
                screen.xdgOutput = construct(state.manager, 1, &wayland_abi::xdgOutput, nullptr, screen.output);
                if (screen.xdgOutput)
                    addListener(screen.xdgOutput, xdgOutputListener, &screen);
            }
        }
        if (roundtrip(display) >= 0 && roundtrip(display) >= 0)
            for (const Screen& screen : state.screens)
                outputs.push_back(screen.scale);
    }
    // The objects are the program's memory, which the connection does not free.
    for (const Screen& screen : state.screens)
        for (Proxy* object : {screen.xdgOutput, screen.output})
            if (object)
                destroy(object);
    for (Proxy* object : {state.manager, state.registry})
        if (object)
            destroy(object);
    disconnect(display);
    return outputs;
}

} // namespace desktop
