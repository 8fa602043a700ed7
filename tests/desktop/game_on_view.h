// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the Qt tests: a game on its window, loaded by "Vallider", with
// its clock stopped until the test starts it, ticked and keyed through the
// game's host as the window's clock and keys are. On the real toolkit the boxes
// are Qt's own (a BoxDriver answers them) and chance comes from the clock; on
// the tests' toolkit the boxes are recorded and chance is fixed, so the first
// bonus stands where the test puts it.

#include "tests/shared/hosted_game.h"
#include "desktop/gameview.h"
#include "desktop/qttoolkit.h"

#include <type_traits>

namespace testing_support {

/// How long, in milliseconds, a test waits for what it expects before it calls it a hang:
/// a slow or busy machine only makes it wait longer, and never fails the test.
constexpr int patience = 60'000;

template <class Desktop>
struct GameOnView : HostedGameOn<Desktop> {
    static constexpr bool scripted = std::is_same_v<Desktop, TestToolkit>;

    using HostedGameOn<Desktop>::toolkit;
    using HostedGameOn<Desktop>::host;
    using HostedGameOn<Desktop>::form;

    desktop::GameView view{host};

    /// "Vallider" has loaded the game; on the tests' toolkit the first bonus is on (column, row).
    /// The head starts at Left 1000, Top 3000, heading right.
    explicit GameOnView(int column = 60, int row = 50)
    {
        if constexpr (scripted) {
            this->vallider(column, row);
        } else {
            toolkit.setDialogParent(&view);
            this->vallider();
        }
    }

    /// Starts the clock at `period` ms (0 stops it), with whatever the test changed shown.
    void startClock(int period)
    {
        form.Timer1.Interval = period;
        host.showChanges();
    }
};

/// A game on the real Qt toolkit.
using QtGame = GameOnView<desktop::QtToolkit>;
/// A game on the tests' toolkit: recorded boxes, fixed or queued chance.
using ScriptedGame = GameOnView<TestToolkit>;

} // namespace testing_support
