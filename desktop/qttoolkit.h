// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop services of the game on Qt: plain-text modal boxes, the end of
// the program, and a random source seeded from the clock.

#include "game/chance.h"
#include "game/toolkit.h"

#include <QPointer>
#include <QWidget>

namespace desktop {

/// The title of every box of the game.
inline constexpr const char* boxTitle = "Bramlo";

class QtToolkit final : public game::Toolkit {
public:
    /// The boxes open over this window (the game window), or centred on the screen when null.
    void setDialogParent(QWidget* parent) { parent_ = parent; }
    /// Boxes at least as wide as their title and BAR_HEIGHTS heights of the desktop's
    /// title bar, the room of the bar's buttons, where the desktop cuts a title
    /// that does not fit beside them (desktop/platform_choice.h).
    void setBoxesMakeRoomForTheBarsButtons(bool room, int barHeights = 3)
    {
        roomForTheBarsButtons_ = room;
        barHeightsBesideTheTitle_ = barHeights;
    }

    void MsgBox(const std::string& text) override;
    std::string InputBox(const std::string& prompt) override;
    [[noreturn]] void End() override;
    double Rnd() override { return chance_.next(); }
    void Randomize() override { chance_.randomize(); }
    /// The random source, whose test hooks fix its seed or queue its next draws.
    game::Chance& chance() { return chance_; }

private:
    /// The width a box needs for its title on the desktop's bar, 0 when it needs nothing of its own.
    int widthForTheTitle() const;

    QPointer<QWidget> parent_;
    bool roomForTheBarsButtons_ = false;
    int barHeightsBesideTheTitle_ = 3;
    game::Chance chance_;
};

} // namespace desktop
