// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene every benchmark plays: a game hosted on the tests' toolkit, its
// chance on a fixed seed, whose head runs round a loop clear of every bar,
// steered by the same key presses a player types.

#include "game/form1.h"
#include "tests/shared/hosted_game.h"

#include <cstdint>

namespace bench {

/// The seed of every benchmark's chance: the same bonuses, drawn the same number of times, in every run.
constexpr std::uint64_t seed = 20240611;

/// The loop: 12 steps right, 10 down, 12 left, 10 up from where every level
/// starts. Its 44 cells are more than the trail's 40, so the head never meets
/// its own trail, and at every level the loop stays clear of the bars.
constexpr int loopLength = 44;

/// The key that keeps the head on the loop, typed before the next tick, or 0
/// when it goes on. Read from where the head stands, so a late key or a dropped
/// tick never lets it stray.
inline std::int16_t loopKey(const game::Form1& form)
{
    const game::Shape& head = form.tovrin;
    switch (form.DIRECTION) {
    case game::headingRight: return head.Left >= 2200 ? '2' : 0;
    case game::headingDown: return head.Top >= 4000 ? '4' : 0;
    case game::headingLeft: return head.Left <= 1000 ? '8' : 0;
    case game::headingUp: return head.Top <= 3000 ? '6' : 0;
    default: return 0;
    }
}

/// A game loaded by "Vallider" and brought to a level, its head on the loop.
struct LoopingGame : testing_support::HostedGame {
    long long ticks = 0; ///< ticks since the level started

    /// Loads the game and, past level 1, moves to `level` the way the gate does.
    explicit LoopingGame(int level = 10) : testing_support::HostedGame(seed)
    {
        vallider();
        if (level > 1) {
            form.NIVEAU = static_cast<std::int16_t>(level - 1);
            form.NIVEAUSUIVANT(form.dir);
            toolkit.boxes.clear(); // "niveau suivant"
            host.showChanges();
        }
    }

    /// True once the head has hit something: a box opened, the game ended.
    bool hit() const { return !toolkit.boxes.empty() || host.ended(); }

    /// The heaviest tick of play: a lap so every segment follows the head,
    /// then the whole trail lit and the gate open, the bonus eaten out of reach.
    void lightWholeTrail()
    {
        while (ticks < loopLength + 1)
            tick();
        for (int i = 1; i <= 40; ++i)
            form.Q(i).Visible = true;
        form.Line1.Visible = true;
        form.bonus.Left = game::bonusOutOfReach;
        host.showChanges();
    }

    /// The key of the loop, if any, then one tick of the game clock, both through the host.
    void tick()
    {
        if (const std::int16_t k = loopKey(form))
            key(static_cast<char>(k));
        host.tick();
        ++ticks;
    }

    /// The same key and tick handed to the game window's handlers alone, without
    /// the host's account of what changed: the game's own work, which tick_bench
    /// times and tick_count counts.
    void tickTheHandlers()
    {
        if (std::int16_t k = loopKey(form))
            form.Form_KeyPress(k);
        form.Timer1_Timer();
        ++ticks;
    }
};

} // namespace bench
