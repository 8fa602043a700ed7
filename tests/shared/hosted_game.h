// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game as a player plays it: the game's host on a toolkit, brought into being
// by "Vallider", ticked and keyed through the host, so that every tick and key
// passes its guard against a handler already running and stops at the end of
// the game. Helpers to set up a scene on the game window come with it.

#include "game/form1.h"
#include "game/host.h"
#include "tests/shared/recording_screen.h"
#include "tests/shared/test_toolkit.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace testing_support {

/// Runs the layout procedure of a level, 1..10.
inline void runLevelProcedure(game::Form1& form, int level)
{
    (form.*game::Form1::levelProcedures.at(static_cast<std::size_t>(level - 1)))();
}

/// Puts the bonus label on a cell without drawing chance.
inline void putBonusOn(game::Form1& form, int column, int row)
{
    form.bonus.Left = game::bonusLeftOf(column);
    form.bonus.Top = game::bonusTopOf(row);
}

/// The game hosted on any toolkit: the tests' own, or an edition's.
template <class Desktop>
struct HostedGameOn {
    /// The toolkit made of these arguments (the tests' toolkit takes the seed of its chance).
    template <class... ToolkitArguments>
    explicit HostedGameOn(ToolkitArguments&&... arguments) : toolkit(std::forward<ToolkitArguments>(arguments)...)
    {
    }
    HostedGameOn(const HostedGameOn&) = delete;
    HostedGameOn& operator=(const HostedGameOn&) = delete;

    Desktop toolkit;
    game::Host host{toolkit}; ///< shows nothing until a screen is set
    game::Form1& form = host.form();

    /// "Vallider" with this speed text: the game window shown and loaded, its clock given the period.
    void vallider(std::string_view speed = "0") { host.vallider(speed); }
    /// On the tests' toolkit: "Vallider" with the first bonus on (column, row).
    void vallider(int column, int row, std::string_view speed = "0")
    {
        toolkit.queueCell(column, row);
        host.vallider(speed);
    }

    /// One tick of the game clock, as the screen's clock runs it.
    void tick() { host.tick(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            host.tick();
    }
    /// A character typed in the game window, as the window hands it to the game.
    void key(char c)
    {
        const char16_t unit = static_cast<unsigned char>(c);
        host.type(std::u16string_view(&unit, 1));
    }
    bool ended() const { return host.ended(); }

    /// Puts the head at (left, top) with a heading, between two ticks.
    void headAt(int left, int top, std::int16_t heading)
    {
        form.tovrin.Left = left;
        form.tovrin.Top = top;
        form.DIRECTION = heading;
    }
    /// Puts the head one step below the top wall, heading up: at the next tick it
    /// meets the wall, or leaves by the gate if it is open and the head is under it.
    void headBelowTheTopWall(int left) { headAt(left, 100, game::headingUp); }
};

/// The game hosted on the tests' toolkit: boxes recorded, chance fixed or queued.
using HostedGame = HostedGameOn<TestToolkit>;

/// A hosted game on a recording screen, brought into being by "Vallider" with
/// this speed text and the first bonus on (column, row); what its start told forgotten.
struct ShownGame : HostedGame {
    RecordingScreen screen;
    explicit ShownGame(std::string_view speed = "0", int column = 60, int row = 50)
    {
        host.setScreen(screen);
        vallider(column, row, speed);
        screen.take();
    }
};

} // namespace testing_support
