#pragma once
// The scene every benchmark plays: a game on a fixed seed whose head runs round
// a loop clear of every bar, steered by the same key presses a player types.

#include "game/chance.h"
#include "game/host.h"
#include "game/toolkit.h"

#include <cstdint>
#include <random>

namespace bench {

/// The desktop services for a benchmark: chance as the game has it (53 bits of a
/// 64-bit Mersenne twister, here on a fixed seed), silent boxes, and a count of draws.
class BenchToolkit final : public game::Toolkit {
public:
    long long draws = 0;   ///< calls of Rnd()
    int boxes = 0;         ///< boxes the game opened: in play, one means the head hit something

    void MsgBox(const std::string&) override { ++boxes; }
    std::string InputBox(const std::string&) override
    {
        ++boxes;
        return {};
    }
    [[noreturn]] void End() override { throw game::GameEnded{}; }
    double Rnd() override
    {
        ++draws;
        return game::unitInterval(random_());
    }
    void Randomize() override {}

private:
    std::mt19937_64 random_{20240611};
};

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

/// A loaded game brought to a level, its head on the loop.
struct LoopingGame {
    BenchToolkit toolkit;
    game::Host host{toolkit};   ///< shows nothing until a screen is set
    game::Form1& form = host.form();
    long long ticks = 0;   ///< ticks since the level started

    /// Loads the game and, past level 1, moves to `level` the way the gate does.
    explicit LoopingGame(int level = 10)
    {
        form.Form_Load();
        if (level > 1) {
            form.NIVEAU = static_cast<std::int16_t>(level - 1);
            form.NIVEAUSUIVANT(form.dir);
            toolkit.boxes = 0;   // "niveau suivant"
        }
    }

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
    }

    /// The key of the loop, if any, then one tick of the game clock.
    void tick()
    {
        if (std::int16_t key = loopKey(form))
            form.Form_KeyPress(key);
        form.Timer1_Timer();
        ++ticks;
    }
};

} // namespace bench
