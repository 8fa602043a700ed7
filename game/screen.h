// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an edition implements to show the game window, told only what changed.

#include "game/scene.h"
#include "game/toolkit.h"

#include <string>
#include <vector>

namespace game {

class Screen {
public:
    virtual ~Screen() = default;
    /// The game window comes into being: show it, not modal, as the active window that takes the keys.
    virtual void open() = 0;
    /// The window's caption (UTF-8).
    virtual void caption(const std::string& text) = 0;
    /// What a screen reader says of the window: its caption, the level and the total score.
    virtual void spokenName(const std::string& text) = 0;
    /// The window's outer frame on the screen, in twips.
    virtual void frame(const Rect& outer) = 0;
    /// The clock's period in milliseconds; 0 stops it. The screen's clock calls Host::tick().
    virtual void period(int milliseconds) = 0;
    /// The objects that appeared, moved, changed or were hidden, lowest of the stack first; never empty.
    virtual void objects(const std::vector<ObjectChange>& changes) = 0;
    /// A short text for a screen reader to say once, politely, after what it is
    /// saying, through announcer `announcer` of the window's announcerCount (game/narrator.h).
    virtual void announce(const std::string& text, int announcer) = 0;
    /// The window's description for a screen reader, read when the player asks
    /// (where-am-I), never announced by itself: where the bonus lies, the heading.
    virtual void description(const std::string& text) = 0;
    /// The game is over, after its last box: stop the clock and take the window
    /// away. Told once, while the rules stop; nothing of the game runs after it.
    virtual void gameEnded() = 0;
};

} // namespace game
