// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random play: long seeded games against the game window on the tests'
// desktop. Keys are typed at random between random numbers of ticks, names are
// answered, levels are completed on purpose by the autopilot, and after every
// tick a referee, which keeps its own account of the game, checks what must
// always hold. A failing game prints its seed; BRAMLO_SEED=<seed> replays it alone.

#include "tests/shared/autopilot.h"
#include "tests/shared/referee.h"
#include "game/form1.h"
#include "game/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Autopilot;
using testing_support::Referee;
using testing_support::TestToolkit;
using testing_support::names;
using testing_support::largestScore;

// Eight chunks of seeds, so that ctest plays them side by side: a million ticks in all.
constexpr long ticksPerChunk = 128'000;
constexpr int chunks = 8;
constexpr long ticksPerGameAtMost = 400'000;

/// Keys a player might type: mostly the steering digits, and many that steer nothing.
std::int16_t randomKey(std::mt19937_64& rng)
{
    /* clang-format off */ // the plain keys on one line, each that needs a word on its own
    static constexpr std::int16_t awkward[] = {
        '8', '6', '4', '5', '2', '0', '1', '3', '7', '9', 'a', 'Z', ' ', 13, 27, 8, 9, 0, 127, '+', '-',
        0xE9,                                      // é
        0x665,                                     // an Arabic-Indic five
        static_cast<std::int16_t>(0xFF18),         // a full-width eight
        static_cast<std::int16_t>(0xD83D),         // half of an emoji
        -1, 32767, -32768,
    };
    // clang-format on
    static constexpr std::int16_t steering[] = {'8', '6', '4', '5', '2'};
    switch (rng() % 8) {
    case 0: return static_cast<std::int16_t>(static_cast<std::uint16_t>(rng()));
    case 1:
    case 2: return awkward[rng() % std::size(awkward)];
    default: return steering[rng() % std::size(steering)];
    }
}

/// What the tests count, for the report.
struct Tally {
    long ticks = 0, keys = 0, games = 0, lost = 0, levelChanges = 0, bonuses = 0, names = 0;
    long lostOnBar = 0, lostOnWall = 0, lostOnTrail = 0;
    std::array<long, 12> ticksAtLevel{};  ///< by the level the tick started at
    std::array<long, 12> gamesReaching{}; ///< by the highest level reached
};

/// How one seed plays: the autopilot completes levels up to a chosen one and plays
/// on there for a while with random keys thrown in, then random keys alone take
/// over to the end. Below level 11 it lets go with part of the trail lit.
struct GamePlan {
    int steerTo = 1;
    int letGoAtLit = 0; ///< below level 11: lets go once this many segments are lit
    long stretch = 0;   ///< at level 11: ticks on autopilot
    unsigned noise = 0; ///< one tick in `noise` gets a random key first (0: never)
    bool spin = false;  ///< once let go, often turns the same way round, to run into the trail
};

GamePlan planFor(std::mt19937_64& rng)
{
    GamePlan plan;
    const unsigned kind = rng() % 10;
    if (kind < 2)
        return plan; // random keys from the first tick on
    if (kind < 7) {
        plan.steerTo = 1 + static_cast<int>(rng() % 10);
        plan.letGoAtLit = 1 + static_cast<int>(rng() % 39);
    } else {
        plan.steerTo = 11;
        plan.stretch = 1000 + static_cast<long>(rng() % 16'000);
    }
    plan.noise = 200 + static_cast<unsigned>(rng() % 3000);
    plan.spin = rng() % 3 != 0;
    return plan;
}

/// How many segments are lit (from Q1 on).
int litSegments(const game::Form1& form)
{
    int lit = 0;
    while (lit < 40 && form.Q(lit + 1).Visible)
        ++lit;
    return lit;
}

/// Plays one seeded game to its end; false with the breach when a rule broke.
testing::AssertionResult play(std::uint64_t seed, Tally& tally, std::optional<GamePlan> forced = std::nullopt)
{
    // The game's chance on the game's seed; the names typed from a sequence of their own.
    TestToolkit toolkit(seed);
    std::mt19937_64 picker(seed * 7919 + 1);
    testing_support::answerEachNameWith(toolkit, [&picker] { return names()[picker() % names().size()]; });
    game::Form1 form(toolkit);
    Referee referee(form, toolkit);
    std::mt19937_64 rng(seed ^ 0x9E3779B97F4A7C15ULL);
    const GamePlan plan = forced ? *forced : planFor(rng);
    Autopilot pilot;
    const auto failed = [&] {
        return testing::AssertionFailure()
               << "seed " << seed << ", tick " << referee.ticks << ", level " << referee.level << ": " << referee.breach
               << (forced ? std::string()
                          : "\n  replay it alone: BRAMLO_SEED=" + std::to_string(seed) +
                                " reliability_tests --gtest_filter='*RandomPlay*'");
    };
    if (!referee.load())
        return failed();

    // Keys typed before the first tick change nothing.
    for (unsigned n = rng() % 4; n > 0; --n)
        if (!referee.key(randomKey(rng)))
            return failed();

    long stretchLeft = plan.stretch;
    Referee::Outcome outcome = Referee::Outcome::Going;
    int top = 1;
    while (outcome == Referee::Outcome::Going && referee.ticks < ticksPerGameAtMost) {
        const int level = referee.level;
        const bool steered = level < plan.steerTo || (level == plan.steerTo && litSegments(form) < plan.letGoAtLit) ||
                             (level == 11 && stretchLeft > 0);
        if (steered) {
            if (level == 11)
                --stretchLeft;
            // Now and then a random key comes first and closes the gate to the autopilot.
            if (plan.noise && level >= plan.steerTo && rng() % plan.noise == 0 && !referee.key(randomKey(rng)))
                return failed();
            if (const char key = pilot.keyFor(form)) {
                // A held key repeats; the repeats are dropped like any second key.
                for (unsigned n = 1 + (rng() % 6 == 0 ? rng() % 5 : 0); n > 0; --n)
                    if (!referee.key(key))
                        return failed();
            } else if (rng() % 10 == 0 && !referee.key(static_cast<std::int16_t>("a7 \r"[rng() % 4]))) {
                return failed(); // a key that steers nothing closes the gate and changes nothing
            }
            ++tally.ticksAtLevel[static_cast<std::size_t>(level)];
            outcome = referee.tick();
        } else {
            // Often one tick between keys, so that the head turns tightly and meets its own trail.
            const unsigned gap = plan.spin ? 1 + rng() % 3 : rng() % 2 ? 1 : rng() % 12;
            for (unsigned n = gap; n > 0 && outcome == Referee::Outcome::Going; --n) {
                ++tally.ticksAtLevel[static_cast<std::size_t>(referee.level)];
                outcome = referee.tick();
            }
            for (unsigned n = rng() % 3; n > 0 && outcome == Referee::Outcome::Going; --n) {
                // A quarter turn to the right of the present heading: 8 to 6, 6 to 2, 2 to 4, 4 to 8.
                const std::int16_t turn = "  4 8 2 6"[form.DIRECTION];
                if (!referee.key(plan.spin && rng() % 4 ? turn : randomKey(rng)))
                    return failed();
            }
        }
        top = std::max(top, referee.level);
    }
    if (outcome == Referee::Outcome::Broken)
        return failed();

    tally.ticks += referee.ticks;
    tally.keys += referee.keys;
    tally.games += 1;
    if (outcome == Referee::Outcome::Lost) {
        ++tally.lost;
        tally.lostOnBar += referee.cause == Referee::Cause::Bar ? 1 : 0;
        tally.lostOnWall += referee.cause == Referee::Cause::Wall ? 1 : 0;
        tally.lostOnTrail += referee.cause == Referee::Cause::Trail ? 1 : 0;
    }
    tally.levelChanges += top - 1;
    tally.bonuses += referee.eaten;
    tally.names += static_cast<long>(toolkit.named.size());
    ++tally.gamesReaching[static_cast<std::size_t>(top)];
    return testing::AssertionSuccess();
}

std::optional<std::uint64_t> replayedSeed()
{
    if (const char* seed = std::getenv("BRAMLO_SEED"); seed && *seed)
        return std::strtoull(seed, nullptr, 10);
    return std::nullopt;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, EveryRuleHoldsAfterEveryTick)
{
    const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * 100'000;
    Tally tally;
    if (const auto seed = replayedSeed()) {
        if (*seed / 100'000 != static_cast<std::uint64_t>(GetParam()))
            GTEST_SKIP() << "replaying seed " << *seed << " in another chunk";
        ASSERT_TRUE(play(*seed, tally));
        return;
    }
    std::uint64_t seed = first;
    while (tally.ticks < ticksPerChunk)
        ASSERT_TRUE(play(seed++, tally));

    EXPECT_GE(tally.games, 10) << "many seeds";
    EXPECT_GT(tally.lost, tally.games / 2) << "most games end by a collision";
    EXPECT_GT(tally.lostOnBar, 0) << "games lost on a bar";
    EXPECT_GT(tally.lostOnWall, 0) << "games lost on a wall";
    EXPECT_GT(tally.lostOnTrail, 0) << "games lost on the trail";
    EXPECT_GT(tally.gamesReaching[11], 0) << "some games reach level 11";
    EXPECT_GT(tally.ticksAtLevel[11], ticksPerChunk / 10) << "long stretches at level 11";
    std::cout << "random play, seeds " << first << ".." << seed - 1 << ": " << tally.ticks << " ticks, " << tally.games
              << " games (" << tally.lost << " lost: " << tally.lostOnWall << " on a wall, " << tally.lostOnBar
              << " on a bar, " << tally.lostOnTrail << " on the trail), " << tally.keys << " keys, " << tally.bonuses
              << " bonuses, " << tally.levelChanges << " levels completed, " << tally.names << " names; "
              << tally.ticksAtLevel[11] << " ticks at level 11; games by the highest level reached:";
    for (int level = 1; level <= 11; ++level)
        std::cout << ' ' << tally.gamesReaching[static_cast<std::size_t>(level)];
    std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Chunks, RandomPlay, testing::Range(0, chunks));

TEST(Autopilot, FinishesEveryLevelAndPlaysOnAtLevelEleven)
{
    // No random keys: the autopilot alone must finish all ten levels, for every seed.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Tally tally;
        const GamePlan plan{11, 0, 4000, 0};
        ASSERT_TRUE(play(seed, tally, plan));
        EXPECT_EQ(tally.gamesReaching[11], 1) << "seed " << seed;
        EXPECT_EQ(tally.levelChanges, 10) << "seed " << seed;
        EXPECT_GE(tally.ticksAtLevel[11], 4000) << "seed " << seed;
        EXPECT_EQ(tally.names, 1 + tally.lost) << "the victory's name, and the last one";
        std::cout << "autopilot, seed " << seed << ": " << tally.ticks << " ticks, " << tally.bonuses << " bonuses, "
                  << tally.ticksAtLevel[11] << " ticks at level 11" << std::endl;
    }
}

TEST(Autopilot, PlaysOnAtLevelElevenUntilBothScoresStopAtTheirLargest)
{
    // 3276 bonuses at level 11 bring SCORE to 32760, where it stops instead of wrapping;
    // the referee checks both scores against that after every tick.
    Tally tally;
    ASSERT_TRUE(play(7, tally, GamePlan{11, 0, 220'000, 0}));
    EXPECT_GT(tally.bonuses, 140 + largestScore / 10) << "the trail's 140 bonuses, then enough to stop SCORE";
    std::cout << "autopilot, seed 7: " << tally.ticks << " ticks, " << tally.bonuses << " bonuses, "
              << tally.ticksAtLevel[11] << " ticks at level 11" << std::endl;
}

} // namespace
