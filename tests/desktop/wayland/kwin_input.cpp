// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kwin_input: real input for KWin through its fake-input protocol, one
// command a line on standard input, "ok" on standard output once KWin has
// taken it (a round trip after the events). The one connection lasts the
// whole test, so the keyboard and pointer it adds stay plugged in.
//
//   key CODE       presses and releases the key of evdev code CODE
//   press CODE     holds it down (a modifier), release CODE lets it go
//   move X Y       moves the pointer to X, Y in logical pixels
//   click          presses and releases the left button
//
// KWin offers the protocol to any client only when started with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.

#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t leftButton = 0x110; // BTN_LEFT
constexpr std::uint32_t pressed = 1, released = 0;

org_kde_kwin_fake_input* fakeInput = nullptr;

void global(void*, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemove};

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "kwin_input: no Wayland display\n";
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::cerr << "kwin_input: the compositor offers no org_kde_kwin_fake_input of version 4\n";
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "bramlo tests", "plays the game as a player would");

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::uint32_t code = 0;
        double x = 0, y = 0;
        if (command == "key" && words >> code) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, code, pressed);
            org_kde_kwin_fake_input_keyboard_key(fakeInput, code, released);
        } else if (command == "press" && words >> code) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, code, pressed);
        } else if (command == "release" && words >> code) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, code, released);
        } else if (command == "move" && words >> x >> y) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
        } else if (command == "click") {
            org_kde_kwin_fake_input_button(fakeInput, leftButton, pressed);
            org_kde_kwin_fake_input_button(fakeInput, leftButton, released);
        } else {
            std::cerr << "kwin_input: unknown command: " << line << '\n';
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "kwin_input: the compositor went away\n";
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
