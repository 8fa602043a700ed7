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

std::string preferredPlatforms(const Surroundings& s) { return choosePlatform(s).platforms; }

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

TEST(PlatformChoice, GnomeAndPlasmaOnWaylandGetX11FirstAndWaylandIfNoXServerAnswers)
{
    for (const char* desktop : {"GNOME", "ubuntu:GNOME", "GNOME-Classic:GNOME", "KDE"}) {
        SCOPED_TRACE(desktop);
        EXPECT_EQ(preferredPlatforms(waylandSession(desktop)), "xcb;wayland");
    }
    // Qt takes Wayland on either sign, so the game does too.
    Surroundings noSessionType = waylandSession("GNOME");
    noSessionType.sessionType = {};
    EXPECT_EQ(preferredPlatforms(noSessionType), "xcb;wayland");
    Surroundings noWaylandDisplay = waylandSession("KDE");
    noWaylandDisplay.waylandDisplay = {};
    EXPECT_EQ(preferredPlatforms(noWaylandDisplay), "xcb;wayland");
}

TEST(PlatformChoice, BoxesMakeRoomForTheBarsButtonsOnPlasmaUnderXwaylandAlone)
{
    EXPECT_TRUE(choosePlatform(waylandSession("KDE")).boxesMakeRoomForTheBarsButtons);
    EXPECT_FALSE(choosePlatform(waylandSession("GNOME")).boxesMakeRoomForTheBarsButtons);
    Surroundings forced = waylandSession("KDE");
    forced.qpaPlatform = "wayland";
    EXPECT_FALSE(choosePlatform(forced).boxesMakeRoomForTheBarsButtons);
    Surroundings x11;
    x11.sessionType = "x11";
    x11.x11Display = ":0";
    x11.currentDesktop = "KDE";
    EXPECT_FALSE(choosePlatform(x11).boxesMakeRoomForTheBarsButtons);
}

TEST(PlatformChoice, ThePlayersChoiceStands)
{
    for (const char* platform : {"wayland", "xcb", "offscreen", "wayland;xcb"}) {
        SCOPED_TRACE(platform);
        Surroundings s = waylandSession("GNOME");
        s.qpaPlatform = platform;
        EXPECT_EQ(preferredPlatforms(s), "");
    }
    Surroundings s = waylandSession("KDE");
    s.platformArgument = true;
    EXPECT_EQ(preferredPlatforms(s), "");
}

TEST(PlatformChoice, QtChoosesAloneElsewhere)
{
    // Other Wayland desktops: weston (no name), sway, and names that only contain GNOME or KDE.
    for (const char* desktop : {"", "sway", "Hyprland", "X-GNOME", "KDEx", "gnome", "Budgie:GNOMEish"}) {
        SCOPED_TRACE(desktop);
        EXPECT_EQ(preferredPlatforms(waylandSession(desktop)), "");
    }
    // GNOME on Wayland without Xwayland.
    Surroundings noXwayland = waylandSession("GNOME");
    noXwayland.x11Display = {};
    EXPECT_EQ(preferredPlatforms(noXwayland), "");
    // X11 sessions of GNOME and Plasma: Qt takes X11 itself.
    for (const char* desktop : {"GNOME", "KDE"}) {
        Surroundings x11;
        x11.sessionType = "x11";
        x11.x11Display = ":0";
        x11.currentDesktop = desktop;
        EXPECT_EQ(preferredPlatforms(x11), "");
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
