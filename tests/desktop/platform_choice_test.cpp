// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the game asks Qt for: X11 under Xwayland on GNOME and KDE
// Plasma under Wayland, and Qt's own choice everywhere else, the player's first.

#include "desktop/platform_choice.h"

#include <gtest/gtest.h>

namespace {

using desktop::choosePlatform;
using desktop::namesAPlatform;
using desktop::Surroundings;

/// A Wayland session of DESKTOP with its Xwayland, as the desktop's login sets it up.
Surroundings waylandSession(std::string_view desktop)
{
    Surroundings s;
    s.sessionType = "wayland";
    s.waylandDisplay = "wayland-0";
    s.x11Display = ":0";
    s.currentDesktop = desktop;
    return s;
}

/// Surroundings and what the game asks there: both outputs of the choice, row by row.
struct Row {
    const char* what;
    Surroundings surroundings;
    const char* platforms;
    bool boxesMakeRoom;
};

// A Wayland session of each desktop with its Xwayland, as its login sets it up, and the same with one thing changed.
Surroundings with(Surroundings s, void (*change)(Surroundings&))
{
    change(s);
    return s;
}
const Surroundings gnome = waylandSession("GNOME");
const Surroundings plasma = waylandSession("KDE");

Surroundings x11Session(std::string_view desktop)
{
    Surroundings s;
    s.sessionType = "x11";
    s.x11Display = ":0";
    s.currentDesktop = desktop;
    return s;
}

/* clang-format off */ // one case a row
const Row rows[] = {
    // X11 first, and Wayland if no X server answers; the boxes make room on Plasma alone.
    {"GNOME",                        gnome,                        "xcb;wayland", false},
    {"Ubuntu's GNOME",               waylandSession("ubuntu:GNOME"),        "xcb;wayland", false},
    {"GNOME Classic",                waylandSession("GNOME-Classic:GNOME"), "xcb;wayland", false},
    {"Plasma",                       plasma,                       "xcb;wayland", true},
    {"GNOME, no session type",       with(gnome, [](Surroundings& s) { s.sessionType = {}; }),    "xcb;wayland", false},
    {"Plasma, no WAYLAND_DISPLAY",   with(plasma, [](Surroundings& s) { s.waylandDisplay = {}; }), "xcb;wayland", true},
    // The player's choice stands.
    {"GNOME, QT_QPA_PLATFORM=wayland",     with(gnome, [](Surroundings& s) { s.qpaPlatform = "wayland"; }),     "", false},
    {"GNOME, QT_QPA_PLATFORM=xcb",         with(gnome, [](Surroundings& s) { s.qpaPlatform = "xcb"; }),         "", false},
    {"GNOME, QT_QPA_PLATFORM=offscreen",   with(gnome, [](Surroundings& s) { s.qpaPlatform = "offscreen"; }),   "", false},
    {"GNOME, QT_QPA_PLATFORM=wayland;xcb", with(gnome, [](Surroundings& s) { s.qpaPlatform = "wayland;xcb"; }), "", false},
    {"Plasma, QT_QPA_PLATFORM=wayland",    with(plasma, [](Surroundings& s) { s.qpaPlatform = "wayland"; }),    "", false},
    {"Plasma, -platform",                  with(plasma, [](Surroundings& s) { s.platformArgument = true; }),    "", false},
    // Qt chooses alone elsewhere: other Wayland desktops (weston has no name), names that only contain GNOME or KDE.
    {"weston",          waylandSession(""),                "", false},
    {"sway",            waylandSession("sway"),            "", false},
    {"Hyprland",        waylandSession("Hyprland"),        "", false},
    {"X-GNOME",         waylandSession("X-GNOME"),         "", false},
    {"KDEx",            waylandSession("KDEx"),            "", false},
    {"gnome",           waylandSession("gnome"),           "", false},
    {"Budgie:GNOMEish", waylandSession("Budgie:GNOMEish"), "", false},
    // GNOME and Plasma on Wayland without Xwayland (mutter's own bar then needs the room beside
    // the boxes' titles), and their X11 sessions, where Qt takes X11 itself.
    {"GNOME without Xwayland",  with(gnome, [](Surroundings& s) { s.x11Display = {}; }),  "", true},
    {"Plasma without Xwayland", with(plasma, [](Surroundings& s) { s.x11Display = {}; }), "", false},
    {"GNOME on X11",            x11Session("GNOME"),                                        "", false},
    {"Plasma on X11",           x11Session("KDE"),                                          "", false},
};
// clang-format on

TEST(PlatformChoice, EachSurroundingsGetsItsPlatformsAndItsBoxes)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const desktop::PlatformChoice choice = choosePlatform(row.surroundings);
        EXPECT_EQ(choice.platforms, row.platforms);
        EXPECT_EQ(choice.boxesMakeRoomForTheBarsButtons, row.boxesMakeRoom);
    }
}

TEST(PlatformChoice, ACommandLineNamesAPlatformByQtsSwitchAlone)
{
    const char* platform[] = {"bramlo", "-platform", "wayland"};
    EXPECT_TRUE(namesAPlatform(3, platform));
    const char* twoDashes[] = {"bramlo", "--platform", "xcb"};
    EXPECT_TRUE(namesAPlatform(3, twoDashes));
    const char* theme[] = {"bramlo", "-platformtheme", "gtk3", "-style", "Fusion"};
    EXPECT_FALSE(namesAPlatform(5, theme));
    const char* programNamed[] = {"-platform"};
    EXPECT_FALSE(namesAPlatform(1, programNamed));
}

} // namespace
