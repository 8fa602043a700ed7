// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of Qt's platforms the game asks for, from what the program starts in.
// Plain C++, so it is tested without a display.
//
// On GNOME and KDE Plasma under Wayland, Qt would open the game's windows as
// Wayland windows: mutter draws no title bar for them, and Qt does not learn the
// size of the bar KWin draws, so the outer frame would not be the game's. As X11
// windows under Xwayland, both desktops frame them as their own, place them where
// the game says, and keep the boxes over the game window.

#include <string>
#include <string_view>

namespace desktop {

/// What the program starts in: the environment's variables that choose Qt's
/// platform, each empty when unset, and whether its command line names one.
struct Surroundings {
    std::string_view qpaPlatform;    ///< QT_QPA_PLATFORM: the player's own choice
    bool platformArgument = false;   ///< "-platform" or "--platform" on the command line
    std::string_view sessionType;    ///< XDG_SESSION_TYPE
    std::string_view waylandDisplay; ///< WAYLAND_DISPLAY
    std::string_view x11Display;     ///< DISPLAY: set where Xwayland serves the session
    std::string_view currentDesktop; ///< XDG_CURRENT_DESKTOP, names joined by ':'
};

/// What the game asks of Qt and of its boxes in the surroundings it starts in.
struct PlatformChoice {
    /// The platform list for Qt ("xcb;wayland": X11 first, Wayland if no X server
    /// answers), or "" to leave Qt's own choice.
    std::string platforms;
    /// KWin centres a title between the buttons on both ends of the bar and cuts
    /// it where a box is too narrow: the boxes then leave room for them.
    bool boxesMakeRoomForTheBarsButtons = false;
};

/// Xwayland on GNOME and KDE Plasma under Wayland; Qt's own choice for the
/// player's choice, an X11 session, a Wayland session without Xwayland and any
/// other desktop.
inline PlatformChoice choosePlatform(const Surroundings& s)
{
    if (!s.qpaPlatform.empty() || s.platformArgument)
        return {};
    // Qt takes Wayland when either says so; otherwise it takes X11 anyway.
    const bool wayland = s.sessionType == "wayland" || !s.waylandDisplay.empty();
    if (!wayland || s.x11Display.empty())
        return {};
    for (std::string_view rest = s.currentDesktop; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (name == "GNOME")
            return {"xcb;wayland", false};
        if (name == "KDE")
            return {"xcb;wayland", true};
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return {};
}

/// True when the arguments after the program's name choose Qt's platform.
inline bool namesAPlatform(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform")
            return true;
    }
    return false;
}

} // namespace desktop
