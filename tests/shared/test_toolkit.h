// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop of every test and benchmark: each box recorded, names answered
// from a queue, chance drawn as both editions draw it (game::Chance, here on a
// fixed seed, its next draws queued where a test needs them), and an End()
// that throws, so that a test sees that nothing after it ran.

#include "game/chance.h"
#include "game/field.h"
#include "game/toolkit.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class TestToolkit : public game::Toolkit {
public:
    /// Chance on this seed for good: Randomize() keeps it, so every run plays the same bonuses.
    explicit TestToolkit(std::uint64_t seed = 1) { chance.fixSeed(seed); }

    /// The game's chance: queue() gives its next draws, fixSeed() another seed.
    game::Chance chance;
    /// Every box in order: "msg:<text>" or "input:<prompt>".
    std::vector<std::string> boxes;
    /// The answers of the input box, in turn; "" (cancelled) once none is left.
    std::deque<std::string> names;
    /// Every answer given, in order.
    std::vector<std::string> named;
    /// Runs while a box is open, as a real box's event loop runs what comes meanwhile:
    /// told the box's line once it is recorded, before the input box takes its answer.
    std::function<void(const std::string& box)> duringBox;
    /// Runs as the game seeds its chance.
    std::function<void()> atRandomize;
    /// Calls of Rnd().
    long long draws = 0;
    /// When set, every number drawn is kept in `drawn`, for whoever predicts from them.
    bool keepDrawn = false;
    std::vector<double> drawn;
    int randomizes = 0;
    bool ended = false;

    void MsgBox(const std::string& text) override { open("msg:" + text); }
    std::string InputBox(const std::string& prompt) override
    {
        open("input:" + prompt);
        std::string name;
        if (!names.empty()) {
            name = std::move(names.front());
            names.pop_front();
        }
        named.push_back(name);
        return name;
    }
    [[noreturn]] void End() override
    {
        ended = true;
        throw game::GameEnded{};
    }
    double Rnd() override
    {
        ++draws;
        const double r = chance.next();
        if (keepDrawn)
            drawn.push_back(r);
        return r;
    }
    void Randomize() override
    {
        ++randomizes;
        chance.randomize();
        if (atRandomize)
            atRandomize();
    }

    /// Queues the draws that put the next bonus on (column, row), in the middle of the cell's range.
    void queueCell(int column, int row)
    {
        chance.queue((column - 1 + 0.5) / game::bonusColumns);
        chance.queue((row - 1 + 0.5) / game::bonusRows);
    }

private:
    void open(std::string box)
    {
        boxes.push_back(box);
        if (duringBox)
            duringBox(box);
    }
};

} // namespace testing_support
