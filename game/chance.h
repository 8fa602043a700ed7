#pragma once
// The desktops' chance: what a toolkit's Rnd() and Randomize() give the game on
// every edition, with the test hooks that make it known in advance.

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>

namespace game {

/// A uniform number in [0, 1) from 64 random bits: their top 53, as many as a double holds, so never 1.
constexpr double unitInterval(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

/// A seed for a desktop's Randomize(): two clocks mixed, so that two games
/// started in the same second still differ. The game itself never reads a clock.
inline std::uint64_t seedFromClock()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

/// Chance as both editions draw it: 53 bits of a 64-bit Mersenne Twister,
/// seeded from the clock by Randomize(). A test may fix the seed (Randomize
/// then keeps it: the same seed, the same bonuses) and queue the first draws.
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

    /// A new seed from the clock, unless a seed was fixed.
    void randomize()
    {
        if (!fixed_)
            random_.seed(seedFromClock());
    }

    /// Test hook: seeds the generator for good.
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
