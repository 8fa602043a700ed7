// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rnd() and Randomize() as every edition draws them, with the test hooks that make the draws known in advance.

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>

namespace game {

/// A uniform number in [0, 1) from 64 random bits: their top 53, as many as a double holds, so never 1.
constexpr double unitInterval(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

/// Two clocks mixed, so that two games started in the same second still differ; the game itself reads none.
inline std::uint64_t seedFromClock()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

/// Reseeded from the clock by randomize(), unless a test fixed the seed: the same seed, the same bonuses.
class Chance {
public:
    /// The next draw in [0, 1): a queued one first, then the generator's.
    double next()
    {
        if (!queued_.empty()) {
            const double r = queued_.front();
            queued_.pop_front();
            return r;
        }
        return unitInterval(random_());
    }

    void randomize()
    {
        if (!fixed_)
            random_.seed(seedFromClock());
    }

    /// Test hook: seeds the generator for good, randomize() keeps the seed.
    void fixSeed(std::uint64_t seed)
    {
        random_.seed(seed);
        fixed_ = true;
    }

    /// Test hook: a draw given before the generator's, kept within [0, 1).
    void queue(double r)
    {
        if (!(r >= 0.0))
            r = 0.0; // NaN too
        if (r >= 1.0)
            r = 0x1.fffffffffffffp-1;
        queued_.push_back(r);
    }

private:
    std::mt19937_64 random_{};
    bool fixed_ = false;
    std::deque<double> queued_;
};

} // namespace game
