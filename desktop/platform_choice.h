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
//
// Except where Xwayland would blur the game: where a screen's pixels are finer
// than the desktop's logical pixels and the desktop draws X11 windows at one
// pixel per logical pixel, then enlarges them (mutter's fractional scaling,
// KWin's "scaled by the system"). There the game opens as a Wayland window,
// drawn at the screen's own pixels.

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <string_view>

namespace desktop {

/// One screen as the compositor describes it: its current mode's size in pixels
/// and its size in the desktop's logical pixels (xdg-output), 0 when unsaid.
struct OutputScale {
    int pixelWidth = 0, pixelHeight = 0;
    int logicalWidth = 0, logicalHeight = 0;
    int bufferScale = 1; ///< wl_output's integer scale

    /// Screen pixels per logical pixel: above 1, an X11 window drawn at one pixel
    /// per logical pixel is enlarged, hence blurred.
    double pixelsPerLogicalPixel() const
    {
        const int pixels = std::max(pixelWidth, pixelHeight); // either way round, whatever the rotation
        const int logical = std::max(logicalWidth, logicalHeight);
        if (pixels > 0 && logical > 0)
            return static_cast<double>(pixels) / logical;
        return bufferScale;
    }
};

/// What the program starts in: the environment's variables that choose Qt's
/// platform, each empty when unset, and whether its command line names one.
struct Surroundings {
    std::string_view qpaPlatform;    ///< QT_QPA_PLATFORM: the player's own choice
    bool platformArgument = false;   ///< "-platform" or "--platform" on the command line
    std::string_view sessionType;    ///< XDG_SESSION_TYPE
    std::string_view waylandDisplay; ///< WAYLAND_DISPLAY
    std::string_view x11Display;     ///< DISPLAY: set where Xwayland serves the session
    std::string_view currentDesktop; ///< XDG_CURRENT_DESKTOP, names joined by ':'
    /// What the Wayland compositor says of each screen, read before Qt starts;
    /// empty when it could not be asked.
    std::span<const OutputScale> outputs;
    /// KWin's own setting for X11 windows, [Xwayland] Scale in kwinrc: above 1,
    /// X11 programs draw at the screen's pixels themselves ("apply scaling themselves").
    double kwinXwaylandScale = 1;
};

/// What the game asks of Qt and of its boxes in the surroundings it starts in.
struct PlatformChoice {
    /// The platform list for Qt ("xcb;wayland": X11 first, Wayland if no X server
    /// answers), or "" to leave Qt's own choice.
    std::string platforms;
    /// KWin centres a title between the buttons on both ends of the bar and cuts
    /// it where a box is too narrow: the boxes then leave room for them.
    bool boxesMakeRoomForTheBarsButtons = false;
    /// How much room a box leaves beside its title, in heights of the bar:
    /// KWin's buttons stand at both ends of its bar, Qt's own (on Wayland
    /// under mutter) three at its right end, with the title centred on the whole bar.
    int barHeightsBesideTheTitle = 3;
    /// KWin, letting X11 programs apply its scale themselves, gives the frame's
    /// extents in logical pixels where X11 counts the screen's: the frame it draws
    /// is this many times the extents it gives.
    double frameExtentsScale = 1;
    /// Wayland first: Xwayland would blur the game on some screen.
    bool sharpOnlyOnWayland = false;
    /// On Wayland the compositor draws the bar (KWin, by xdg-decoration) and Qt
    /// is not told its height: the program reads it from the window manager of
    /// the same compositor's Xwayland, whose X11 pixels are logical pixels there.
    bool compositorDrawsTheBar = false;
};

/// Whether a screen enlarges the X11 windows that the desktop draws at one pixel per
/// logical pixel; a desktop letting X11 programs apply its scale enlarges none.
inline bool xwaylandWouldBlur(std::span<const OutputScale> outputs, double x11SelfScale)
{
    constexpr double slack = 1.01; // rounding of the logical size
    return std::any_of(outputs.begin(), outputs.end(), [x11SelfScale](const OutputScale& o) {
        return o.pixelsPerLogicalPixel() > std::max(1.0, x11SelfScale) * slack;
    });
}

/// [Xwayland] Scale in the text of a kwinrc, 1 when unset or unreadable.
inline double kwinXwaylandScaleIn(std::string_view kwinrc)
{
    bool inGroup = false;
    double scale = 1;
    while (!kwinrc.empty()) {
        const std::size_t end = kwinrc.find('\n');
        std::string_view line = kwinrc.substr(0, end);
        kwinrc = end == std::string_view::npos ? std::string_view{} : kwinrc.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (line.starts_with('[')) {
            inGroup = line == "[Xwayland]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        if (key != "Scale")
            continue;
        double read = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), read);
        scale = error == std::errc{} && rest == value.data() + value.size() && read >= 1 && read <= 10 ? read : 1;
    }
    return scale;
}

/// Xwayland on GNOME and KDE Plasma under Wayland, Wayland first where Xwayland
/// would blur; Qt's own choice for the player's choice, an X11 session, a Wayland
/// session without Xwayland (with room for the title on the boxes under mutter)
/// and any other desktop.
inline PlatformChoice choosePlatform(const Surroundings& s)
{
    if (!s.qpaPlatform.empty() || s.platformArgument)
        return {};
    // Qt takes Wayland when either says so; otherwise it takes X11 anyway.
    const bool wayland = s.sessionType == "wayland" || !s.waylandDisplay.empty();
    if (!wayland)
        return {};
    for (std::string_view rest = s.currentDesktop; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        // Without Xwayland, Qt takes Wayland itself; under mutter its own bar then
        // needs the room beside the boxes' titles.
        if (s.x11Display.empty())
            return name == "GNOME" ? PlatformChoice{"", true, 6} : PlatformChoice{};
        // mutter 43 draws every X11 window at one pixel per logical pixel.
        if (name == "GNOME")
            return xwaylandWouldBlur(s.outputs, 1) ? PlatformChoice{"wayland;xcb", true, 6, 1, true}
                                                   : PlatformChoice{"xcb;wayland", false};
        if (name == "KDE") {
            if (xwaylandWouldBlur(s.outputs, s.kwinXwaylandScale))
                return {"wayland;xcb", true, 3, 1, true, true};
            return {"xcb;wayland", true, 3, s.kwinXwaylandScale};
        }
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
