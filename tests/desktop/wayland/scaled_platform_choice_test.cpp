// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the game asks Qt for on GNOME and KDE Plasma under Wayland at
// every scale: Xwayland where it draws the game at the screen's pixels, Wayland
// first where Xwayland would enlarge it, and the frame KWin draws when X11
// programs apply its scale themselves.

#include "desktop/platform_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop::choosePlatform;
using desktop::kwinXwaylandScaleIn;
using desktop::OutputScale;
using desktop::Surroundings;

Surroundings waylandSession(std::string_view desktop, const std::vector<OutputScale>& outputs, double kwinScale = 1)
{
    Surroundings s;
    s.sessionType = "wayland";
    s.waylandDisplay = "wayland-0";
    s.x11Display = ":0";
    s.currentDesktop = desktop;
    s.outputs = outputs;
    s.kwinXwaylandScale = kwinScale;
    return s;
}

// A 1920 × 1080 screen as the compositor describes it: LOGICAL_WIDTH wide in
// logical pixels (xdg-output), with wl_output's integer scale.
OutputScale screen(int logicalWidth, int bufferScale)
{
    return {1920, 1080, logicalWidth, logicalWidth * 1080 / 1920, bufferScale};
}

TEST(ScaledPlatformChoice, WaylandFirstWhereXwaylandWouldEnlargeTheGame)
{
    struct Case {
        const char* what;
        const char* desktop;
        std::vector<OutputScale> outputs;
        double kwinScale;
        const char* platforms;
        double frameExtentsScale;
    };
    const Case cases[] = {
        // mutter lays its screens out in pixels at integer scales: X11 programs draw at them (Xft.dpi).
        {"GNOME at 1", "GNOME", {screen(1920, 1)}, 1, "xcb;wayland", 1},
        {"GNOME at 2, integer", "GNOME", {screen(1920, 2)}, 1, "xcb;wayland", 1},
        // Its fractional scaling lays them out in logical pixels: X11 windows are enlarged.
        {"GNOME at 1.25, fractional", "GNOME", {screen(1536, 2)}, 1, "wayland;xcb", 1},
        {"GNOME at 1.5, fractional", "ubuntu:GNOME", {screen(1280, 2)}, 1, "wayland;xcb", 1},
        {"GNOME at 2, fractional", "GNOME", {screen(960, 2)}, 1, "wayland;xcb", 1},
        {"GNOME, a second screen at 1.5", "GNOME", {screen(1920, 1), screen(1280, 2)}, 1, "wayland;xcb", 1},
        // KWin always lays out in logical pixels; it enlarges X11 windows unless they apply its scale.
        {"KWin at 1", "KDE", {screen(1920, 1)}, 1, "xcb;wayland", 1},
        {"KWin at 2, scaled by the system", "KDE", {screen(960, 2)}, 1, "wayland;xcb", 1},
        {"KWin at 1.5, scaled by the system", "KDE", {screen(1280, 2)}, 1, "wayland;xcb", 1},
        {"KWin at 2, applied by X11 programs", "KDE", {screen(960, 2)}, 2, "xcb;wayland", 2},
        {"KWin at 1.5, applied by X11 programs", "KDE", {screen(1280, 2)}, 1.5, "xcb;wayland", 1.5},
        {"KWin at 2, X11 programs at 1.5 only", "KDE", {screen(960, 2)}, 1.5, "wayland;xcb", 1},
        // A compositor that could not be asked: Xwayland, as at scale 1.
        {"GNOME, unasked", "GNOME", {}, 1, "xcb;wayland", 1},
        {"KWin, unasked", "KDE", {}, 1, "xcb;wayland", 1},
        // A screen without xdg-output: its integer scale alone.
        {"GNOME, no logical size", "GNOME", {{1920, 1080, 0, 0, 2}}, 1, "wayland;xcb", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const desktop::PlatformChoice choice = choosePlatform(waylandSession(c.desktop, c.outputs, c.kwinScale));
        EXPECT_EQ(choice.platforms, c.platforms);
        EXPECT_EQ(choice.sharpOnlyOnWayland, std::string_view(c.platforms).starts_with("wayland"));
        EXPECT_EQ(choice.frameExtentsScale, c.frameExtentsScale);
        // On Wayland the bar is Qt's on mutter and KWin's on Plasma: both cut a title where a box is too narrow.
        if (choice.sharpOnlyOnWayland) {
            EXPECT_TRUE(choice.boxesMakeRoomForTheBarsButtons);
        }
        // Qt's own bar, on Wayland under mutter, centres the title on the whole bar, its buttons at one end.
        EXPECT_EQ(choice.barHeightsBesideTheTitle,
                  choice.sharpOnlyOnWayland && std::string_view(c.desktop) != "KDE" ? 6 : 3);
        // KWin's bar on Wayland is measured where Qt does not know it; Qt knows its own.
        EXPECT_EQ(choice.compositorDrawsTheBar, choice.sharpOnlyOnWayland && std::string_view(c.desktop) == "KDE");
    }
}

TEST(ScaledPlatformChoice, ThePlayersChoiceAndOtherDesktopsStandAtAnyScale)
{
    const std::vector<OutputScale> fractional = {screen(1280, 2)};
    Surroundings forced = waylandSession("GNOME", fractional);
    forced.qpaPlatform = "xcb";
    EXPECT_EQ(choosePlatform(forced).platforms, "");
    Surroundings argument = waylandSession("KDE", fractional);
    argument.platformArgument = true;
    EXPECT_EQ(choosePlatform(argument).platforms, "");
    EXPECT_EQ(choosePlatform(waylandSession("sway", fractional)).platforms, "");
}

TEST(ScaledPlatformChoice, WithoutXwaylandQtTakesWaylandAndMuttersBoxesMakeRoomForQtsBar)
{
    for (const std::vector<OutputScale>& outputs : {std::vector<OutputScale>{}, {screen(1280, 2)}}) {
        Surroundings gnome = waylandSession("GNOME", outputs);
        gnome.x11Display = {};
        const desktop::PlatformChoice choice = choosePlatform(gnome);
        EXPECT_EQ(choice.platforms, "");
        EXPECT_TRUE(choice.boxesMakeRoomForTheBarsButtons);
        EXPECT_EQ(choice.barHeightsBesideTheTitle, 6);
        Surroundings kde = waylandSession("KDE", outputs);
        kde.x11Display = {};
        EXPECT_FALSE(choosePlatform(kde).boxesMakeRoomForTheBarsButtons);
    }
}

TEST(ScaledPlatformChoice, KwinrcGivesItsXwaylandScale)
{
    struct Case {
        const char* text;
        double scale;
    };
    const Case cases[] = {
        {"", 1},
        {"[Xwayland]\nScale=2\n", 2},
        {"[Compositing]\nScale=3\n[Xwayland]\nScale=1.5\n", 1.5},
        {"[Xwayland]\r\nScale = 1.25\r\n", 1.25},
        {"[Xwayland]\nScale=2\n[Plugins]\nScale=3\n", 2},
        {"[Xwaylandx]\nScale=2\n", 1},
        {"[Xwayland]\nXScale=2\n", 1},
        {"[Xwayland]\nScale=two\n", 1},
        {"[Xwayland]\nScale=0.5\n", 1},
        {"[Xwayland]\nScale=2\nScale=1.5", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kwinXwaylandScaleIn(c.text), c.scale);
    }
}

} // namespace
