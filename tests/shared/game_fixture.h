#pragma once
// A game window on the scripted toolkit, and small helpers to set up a scene.

#include "game/form1.h"
#include "tests/shared/scripted_toolkit.h"

#include <array>

namespace testing_support {

/// Runs the layout procedure of a level, 1..10.
inline void layOut(game::Form1& form, int level)
{
    (form.*game::Form1::levelLayouts.at(static_cast<std::size_t>(level - 1)))();
}

/// Puts the bonus label on a cell without drawing chance.
inline void putBonusOn(game::Form1& form, int column, int row)
{
    form.bonus.Left = game::bonusLeftOf(column);
    form.bonus.Top = game::bonusTopOf(row);
}

/// A game just loaded: level 1 laid out, the first bonus on a cell queued by the test (or drawn).
struct LoadedGame {
    explicit LoadedGame(std::uint64_t seed = 1) : toolkit(seed) {}
    ScriptedToolkit toolkit;
    game::Form1 form{toolkit};

    void load(int column = 60, int row = 50)
    {
        toolkit.queueCell(column, row);
        form.Form_Load();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form.Timer1_Timer();
    }
    void key(char c)
    {
        std::int16_t code = static_cast<unsigned char>(c);
        form.Form_KeyPress(code);
    }
};

} // namespace testing_support
