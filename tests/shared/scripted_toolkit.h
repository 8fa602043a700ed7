#pragma once
// A toolkit for tests: records every box, answers the input box from a queue,
// draws chance from a queue (then from a seeded generator), and throws at End()
// so a test sees that nothing after it ran.

#include "game/field.h"
#include "game/toolkit.h"

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedToolkit : public game::Toolkit {
public:
    explicit ScriptedToolkit(std::uint64_t seed = 1) : random_(seed) {}

    /// Every box in order: "msg:<text>" or "input:<prompt>".
    std::vector<std::string> boxes;
    std::deque<std::string> names;   ///< answers of the input box; "" when none is queued
    std::deque<double> draws;        ///< next values of Rnd(), before the generator
    bool ended = false;
    int randomizes = 0;

    void MsgBox(const std::string& text) override { boxes.push_back("msg:" + text); }
    std::string InputBox(const std::string& prompt) override
    {
        boxes.push_back("input:" + prompt);
        if (names.empty())
            return {};
        std::string name = names.front();
        names.pop_front();
        return name;
    }
    [[noreturn]] void End() override
    {
        ended = true;
        throw game::GameEnded{};
    }
    double Rnd() override
    {
        if (!draws.empty()) {
            const double r = draws.front();
            draws.pop_front();
            return r;
        }
        return std::uniform_real_distribution<double>(0.0, 0.999999)(random_);
    }
    void Randomize() override { ++randomizes; }

    /// Queues the draws that put the next bonus on (column, row).
    void queueCell(int column, int row)
    {
        draws.push_back((column - 1 + 0.5) / game::bonusColumns);
        draws.push_back((row - 1 + 0.5) / game::bonusRows);
    }

private:
    std::mt19937_64 random_;
};

} // namespace testing_support
