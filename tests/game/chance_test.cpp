// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chance both editions draw, and its test hooks: a fixed seed, queued draws.

#include "game/chance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

TEST(Chance, AFixedSeedDrawsTheTopBitsOfThe64BitTwisterAndRandomizeKeepsIt)
{
    // The benchmarks' scene plays on seed 20240611, the tests' toolkit on its own:
    // each must draw this very sequence, whatever Randomize() is called.
    for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{20240611}}) {
        game::Chance chance;
        chance.fixSeed(seed);
        std::mt19937_64 twister(seed);
        for (int i = 0; i < 1000; ++i) {
            if (i == 500)
                chance.randomize();
            const double r = chance.next();
            ASSERT_EQ(r, static_cast<double>(twister() >> 11) * 0x1.0p-53) << "seed " << seed << ", draw " << i;
            ASSERT_TRUE(r >= 0.0 && r < 1.0);
        }
    }
}

TEST(Chance, QueuedDrawsComeFirstKeptWithinZeroToOne)
{
    const double largest = 1.0 - 0x1.0p-53;
    const struct {
        double queued, drawn;
    } cases[] = {
        {0.25, 0.25},
        {0.0, 0.0},
        {largest, largest},
        {1.0, largest},
        {7.5, largest},
        {-0.5, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), largest},
    };
    game::Chance chance;
    chance.fixSeed(5);
    for (const auto& c : cases)
        chance.queue(c.queued);
    for (const auto& c : cases)
        EXPECT_EQ(chance.next(), c.drawn) << c.queued;
    std::mt19937_64 twister(5);
    EXPECT_EQ(chance.next(), static_cast<double>(twister() >> 11) * 0x1.0p-53)
        << "then the generator, from its first number";
}

} // namespace
