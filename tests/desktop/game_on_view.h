#pragma once
// The fixture of the Qt tests: a game on its window, loaded, with its clock
// stopped until the test starts it. On the real toolkit the boxes are Qt's own
// (a BoxDriver answers them) and chance comes from the clock; on the scripted
// toolkit the boxes are recorded and chance is queued, so the first bonus
// stands where the test puts it.

#include "game/host.h"
#include "tests/shared/scripted_toolkit.h"
#include "desktop/gameview.h"
#include "desktop/qttoolkit.h"

#include <type_traits>

namespace testing_support {

/// How long, in milliseconds, a test waits for what it expects before it calls it a hang:
/// a slow or busy machine only makes it wait longer, and never fails the test.
constexpr int patience = 60'000;

template <class Desktop>
struct GameOnView {
    static constexpr bool scripted = std::is_same_v<Desktop, ScriptedToolkit>;

    Desktop toolkit;
    game::Host host{toolkit};
    game::Form1& form = host.form();
    desktop::GameView view{host};

    /// The Load event has run; on the scripted toolkit the first bonus is on (column, row).
    /// The head starts at Left 1000, Top 3000, heading right.
    explicit GameOnView(int column = 60, int row = 50)
    {
        if constexpr (scripted)
            toolkit.queueCell(column, row);
        else
            toolkit.setDialogParent(&view);
        host.vallider("0");
    }

    /// Starts the clock at `period` ms (0 stops it), with whatever the test changed shown.
    void startClock(int period)
    {
        form.Timer1.Interval = period;
        host.showChanges();
    }

    /// One tick run by the test itself, then shown: nothing depends on time.
    void tick()
    {
        form.Timer1_Timer();
        host.showChanges();
    }

    /// A character typed, handed to the game as the window hands it.
    void key(char c)
    {
        std::int16_t code = static_cast<unsigned char>(c);
        form.Form_KeyPress(code);
    }

    /// Puts the head one step below the top wall, heading up: at the next tick it
    /// meets the wall, or leaves by the gate if it is open and the head is under it.
    void headBelowTheTopWall(int left)
    {
        form.tovrin.Left = left;
        form.tovrin.Top = 100;
        form.DIRECTION = game::headingUp;
    }
};

/// A game on the real Qt toolkit.
using QtGame = GameOnView<desktop::QtToolkit>;
/// A game on the scripted toolkit: recorded boxes, queued chance.
using ScriptedGame = GameOnView<ScriptedToolkit>;

} // namespace testing_support
