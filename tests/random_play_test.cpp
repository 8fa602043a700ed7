// Random play: long seeded games against the game window on a scripted
// desktop. Keys are typed at random between random numbers of ticks, names are
// answered, levels are completed on purpose by the autopilot, and after every
// tick a referee, which keeps its own account of the game, checks what must
// always hold. A failing game prints its seed; BRAMLO_SEED=<seed> replays it alone.

#include "autopilot.h"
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

// Eight chunks of seeds, so that ctest plays them side by side: a million ticks in all.
constexpr long ticksPerChunk = 128'000;
constexpr int chunks = 8;
constexpr long ticksPerGameAtMost = 400'000;

/// Names as players type them, awkward ones first.
const std::vector<std::string>& names()
{
    static const std::vector<std::string> all{
        "",
        "Ana",
        "<b>Zoé</b> <img src=x>",
        "Tom & Jerry &amp; &&",
        std::string(10'000, 'W'),
        "\xd9\x85\xd8\xb1\xd9\x8a\xd9\x85 12",                 // Arabic, right to left, then digits
        "\xe2\x80\xae" "evil\xe2\x80\xac",                      // a right-to-left override
        "\xf0\x9f\x90\x8d \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",   // emoji and a joined family
        "tab\there\nnew line\r\x01\x1b[31m",
        std::string("nul\0inside", 10),
        "   ",
        "\xff\xfe not UTF-8",
    };
    return all;
}

/// The desktop of a random game: every box recorded, names answered from the list,
/// chance from the game's seed, and every number drawn kept for the referee.
class PlayToolkit final : public ui::Toolkit {
public:
    explicit PlayToolkit(std::uint64_t seed) : chance_(seed), picker_(seed * 7919 + 1) {}

    std::vector<std::string> boxes;   ///< "msg:<text>" or "input:<prompt>"
    std::vector<std::string> named;   ///< every name answered, in order
    std::vector<double> draws;        ///< numbers drawn since the referee last looked

    void MsgBox(const std::string& text) override { boxes.push_back("msg:" + text); }
    std::string InputBox(const std::string& prompt) override
    {
        boxes.push_back("input:" + prompt);
        named.push_back(names()[picker_() % names().size()]);
        return named.back();
    }
    [[noreturn]] void End() override { throw ui::GameEnded{}; }
    double Rnd() override
    {
        const double r = static_cast<double>(chance_() >> 11) * 0x1.0p-53;
        draws.push_back(r);
        return r;
    }
    void Randomize() override {}

private:
    std::mt19937_64 chance_;
    std::mt19937_64 picker_;
};

struct Place {
    int left = 0, top = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

constexpr Place start{1000, 3000};
constexpr int bonusOutOfReach = 15000;
constexpr int largestScore = 32760;   // the scores stop there rather than wrap

template <class... Parts>
std::string said(const Parts&... parts)
{
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}

/// Records the first rule broken and leaves the function that found it.
#define RULE(holds, ...)                   \
    do {                                   \
        if (!(holds)) {                    \
            breach = said(__VA_ARGS__);    \
            return false;                  \
        }                                  \
    } while (false)

/// Keeps its own account of the game from the rules alone, predicts every
/// tick and key, and compares the game window with it after each.
class Referee {
public:
    Referee(game::Form1& form, PlayToolkit& toolkit) : form_(form), toolkit_(toolkit) {}

    std::string breach;   ///< the first rule broken; empty while every rule holds
    long ticks = 0, keys = 0, eaten = 0;
    int level = 0;
    enum class Cause { None, Bar, Wall, Trail } cause = Cause::None;   ///< what ended the game

    bool load()
    {
        form_.Form_Load();
        level = 1;
        heading_ = game::headingRight;
        trail_.fill(start);
        RULE(placeBonus(), breach);
        return holds();
    }

    /// Types one key between two ticks.
    bool key(std::int16_t code)
    {
        ++keys;
        if (gateOpen_) {
            gateOpen_ = false;
            if (code == 56 && heading_ != game::headingDown)
                heading_ = game::headingUp;
            else if (code == 54 && heading_ != game::headingLeft)
                heading_ = game::headingRight;
            else if (code == 52 && heading_ != game::headingRight)
                heading_ = game::headingLeft;
            else if ((code == 53 || code == 50) && heading_ != game::headingUp)
                heading_ = game::headingDown;
        }
        std::int16_t typed = code;
        form_.Form_KeyPress(typed);
        RULE(typed == code, "the key code ", code, " came back as ", typed);
        RULE(form_.DIRECTION == heading_, "after key ", code, " the heading is ", form_.DIRECTION, ", not ", heading_);
        RULE((form_.TOUCHELIBRE != game::False) == gateOpen_, "after key ", code, " the key gate is wrong");
        return true;
    }

    enum class Outcome { Going, Lost, Broken };

    Outcome tick()
    {
        toolkit_.draws.clear();
        drawn_ = 0;
        const Place next = moved(trail_[0], heading_);
        const bool onBar = onABar({next.left + 100, next.top + 100}, barsOf(level));
        bool wall = false;
        switch (heading_) {
        case game::headingUp: wall = next.top < 100; break;
        case game::headingLeft: wall = next.left < 100; break;
        case game::headingRight: wall = next.left > 7000; break;
        default: wall = next.top > 6000; break;
        }
        const bool throughGate = wall && lit_ == 40 && heading_ == game::headingUp && next.left == 3600;
        bool onTrail = false;
        // Lit segment j stands, after this tick, where the head stood j - 1 ticks before it.
        for (int j = 3; j <= lit_ && !throughGate; ++j)
            onTrail = onTrail || trail_[static_cast<std::size_t>(j - 1)] == next;
        const bool hit = onBar || (wall && !throughGate) || onTrail;
        cause = onBar ? Cause::Bar : wall && !throughGate ? Cause::Wall : onTrail ? Cause::Trail : Cause::None;

        bool ended = false;
        try {
            form_.Timer1_Timer();
        } catch (const ui::GameEnded&) {
            ended = true;
        }
        ++ticks;

        std::copy_backward(trail_.begin(), trail_.end() - 1, trail_.end());
        trail_[0] = next;
        std::copy_backward(dir_.begin() + 1, dir_.end() - 1, dir_.end());
        dir_[1] = heading_;
        if (throughGate && !changeLevel())
            return Outcome::Broken;
        if (hit) {
            if (!ended)
                return broken(said("the head hit something at ", next.left, ", ", next.top, " and the game went on"));
            return lost() ? Outcome::Lost : Outcome::Broken;
        }
        if (ended)
            return broken(said("the game ended with the head at ", next.left, ", ", next.top, ", touching nothing"));
        gateOpen_ = true;
        if (trail_[0] == bonus_ && lit_ < 40 && !eat())
            return Outcome::Broken;
        if (drawn_ != toolkit_.draws.size())
            return broken(said("the game drew ", toolkit_.draws.size(), " numbers; its bonuses needed ", drawn_));
        return holds() ? Outcome::Going : Outcome::Broken;
    }

private:
    Outcome broken(std::string why)
    {
        breach = std::move(why);
        return Outcome::Broken;
    }

    static Place moved(Place p, std::int16_t heading)
    {
        switch (heading) {
        case game::headingUp: return {p.left, p.top - 100};
        case game::headingRight: return {p.left + 100, p.top};
        case game::headingLeft: return {p.left - 100, p.top};
        default: return {p.left, p.top + 100};
        }
    }

    static const game::Layout& barsOf(int level) { return game::layoutOf(std::min(level, game::levelCount)); }

    static bool onABar(Place point, const game::Layout& bars)
    {
        return std::any_of(bars.begin(), bars.end(), [point](const game::Bar& b) {
            return b.left <= point.left && point.left <= b.left + b.width && b.top <= point.top &&
                   point.top <= b.top + b.height;
        });
    }

    static int litFor(int level, int score)
    {
        const int perBonus = level < 9 ? 4 : level == 9 ? 2 : level == 10 ? 1 : 0;
        return std::min(40, perBonus * score / 10);
    }

    /// The next bonus, from the numbers the game drew, clear of the bars.
    bool placeBonus()
    {
        const std::vector<double>& draws = toolkit_.draws;
        for (;;) {
            if (drawn_ + 2 > draws.size()) {
                breach = "the game placed a bonus without drawing its cell";
                return false;
            }
            const int column = static_cast<int>(68 * draws[drawn_] + 1);
            const int row = static_cast<int>(58 * draws[drawn_ + 1] + 1);
            drawn_ += 2;
            bonus_ = {200 + 100 * column, 200 + 100 * row};
            if (!onABar({bonus_.left + 100, bonus_.top + 100}, barsOf(level)))
                return true;
        }
    }

    bool eat()
    {
        ++eaten;
        score_ = std::min(score_ + 10, largestScore);
        total_ = std::min(total_ + 10, largestScore);
        lit_ = litFor(level, score_);
        if (lit_ == 40) {
            bonus_.left = bonusOutOfReach;
            return true;
        }
        return placeBonus();
    }

    void expectScoreBoxes()
    {
        expected_.push_back("input:Entrez votre nom");
        const std::size_t asked = names_++;
        const std::string name = asked < toolkit_.named.size() ? toolkit_.named[asked] : "<no name asked>";
        expected_.push_back("msg:votre score est de " + std::to_string(total_) + " " + name);
    }

    bool changeLevel()
    {
        if (level == game::levelCount) {
            expected_.push_back("msg:Vous avez gagné");
            expectScoreBoxes();
        }
        expected_.push_back("msg:niveau suivant");
        ++level;
        score_ = 0;
        lit_ = 0;
        trail_.fill(start);
        dir_.fill(0);
        if (!placeBonus())
            return false;
        // The first bonus may fall on the start cell, and is then eaten in this same tick.
        return true;
    }

    bool lost()
    {
        expected_.push_back("msg:vous avez perdu");
        expectScoreBoxes();
        RULE(toolkit_.boxes == expected_, "the last boxes were not ", expected_.back());
        for (int i = 1; i <= 40; ++i)
            RULE(!form_.Q(i).Visible, "Q", i, " is still lit after the game was lost");
        return true;
    }

    /// Everything that must hold after a tick that did not end the game.
    bool holds()
    {
        const game::Form1& f = form_;
        RULE(f.tovrin.Left == trail_[0].left && f.tovrin.Top == trail_[0].top, "the head is at ", f.tovrin.Left,
             ", ", f.tovrin.Top, ", not ", trail_[0].left, ", ", trail_[0].top);
        RULE(f.tovrin.Left % 100 == 0 && f.tovrin.Top % 100 == 0, "the head is off the grid");
        RULE(f.tovrin.Left >= 100 && f.tovrin.Left <= 7000 && f.tovrin.Top >= 100 && f.tovrin.Top <= 6000,
             "the head is outside the field and the game goes on");
        for (int i = 1; i <= 40; ++i) {
            const ui::Shape& q = f.Q(i);
            const Place expected = trail_[static_cast<std::size_t>(i)];
            RULE(q.Left % 100 == 50 && q.Top % 100 == 50, "Q", i, " is off the grid at ", q.Left, ", ", q.Top);
            RULE(q.Left - 50 == expected.left && q.Top - 50 == expected.top, "Q", i,
                 " is not where the head was ", i, " ticks ago");
            RULE(q.Visible == (i <= lit_), "Q", i, (q.Visible ? " is lit" : " is dark"), " at level ", level,
                 " with SCORE ", score_);
        }
        for (int i = 1; i <= 40; ++i) {
            const std::int16_t d = f.dir[i];
            RULE(d == 0 || d == 2 || d == 4 || d == 6 || d == 8, "dir(", i, ") holds ", d);
            RULE(d == dir_[static_cast<std::size_t>(i)], "dir(", i, ") is ", d, ", not ", dir_[static_cast<std::size_t>(i)]);
        }
        RULE(f.DIRECTION == heading_, "the heading changed by itself");
        RULE(f.TOUCHELIBRE == (gateOpen_ ? game::True : game::False), "the key gate is ", f.TOUCHELIBRE);
        RULE(f.SCORE >= 0 && f.SCORE % 10 == 0 && f.SCORE == score_, "SCORE is ", f.SCORE, ", not ", score_);
        RULE(f.SCORETOTAL >= 0 && f.SCORETOTAL % 10 == 0 && f.SCORETOTAL == total_, "SCORETOTAL is ", f.SCORETOTAL,
             ", not ", total_);
        RULE(total_ == std::min<long>(10 * eaten, largestScore), "SCORETOTAL is not ten times the ", eaten,
             " bonuses eaten");
        RULE(f.lblscore.Caption == std::to_string(score_), "lblscore shows ", f.lblscore.Caption);
        RULE(f.Lblscoretot.Caption == std::to_string(total_), "Lblscoretot shows ", f.Lblscoretot.Caption);
        RULE(f.bonus.Left == bonus_.left && f.bonus.Top == bonus_.top, "the bonus is at ", f.bonus.Left, ", ",
             f.bonus.Top, ", not ", bonus_.left, ", ", bonus_.top);
        if (lit_ < 40) {
            RULE(f.BONUSX >= 1 && f.BONUSX <= 68 && f.BONUSY >= 1 && f.BONUSY <= 58 &&
                     f.bonus.Left == 200 + 100 * f.BONUSX && f.bonus.Top == 200 + 100 * f.BONUSY,
                 "the bonus is off its cell");
            for (int i = 1; i <= 16; ++i) {
                const ui::Shape& b = f.obs(i);
                const int x = f.bonus.Left + 100, y = f.bonus.Top + 100;
                RULE(!(b.Left <= x && x <= b.Left + b.Width && b.Top <= y && y <= b.Top + b.Height),
                     "the bonus stands on obs", i);
            }
        }
        RULE(f.Line1.Visible == f.Q(40).Visible, "Line1 and Q40 disagree");
        RULE(f.Line1.X1 == 3600 && f.Line1.Y1 == 100 && f.Line1.X2 == 3800 && f.Line1.Y2 == 100, "the gate moved");
        RULE(f.NIVEAU == level, "NIVEAU is ", f.NIVEAU, ", not ", level);
        const game::Layout& bars = barsOf(level);
        for (int i = 1; i <= 16; ++i) {
            const game::Bar& b = bars[static_cast<std::size_t>(i - 1)];
            const ui::Shape& o = f.obs(i);
            RULE(o.Left == b.left && o.Top == b.top && o.Width == b.width && o.Height == b.height, "obs", i,
                 " is not where level ", level, " puts it");
        }
        RULE(f.Caption == (level == 1 ? "bramlo niveau 1" : "Bramlo niveau " + std::to_string(level)),
             "the caption reads ", f.Caption);
        RULE(toolkit_.boxes == expected_, "a box came that the rules do not call for: ",
             toolkit_.boxes.empty() ? std::string() : toolkit_.boxes.back());
        return true;
    }

    game::Form1& form_;
    PlayToolkit& toolkit_;
    std::int16_t heading_ = 0;
    bool gateOpen_ = false;
    int score_ = 0, total_ = 0, lit_ = 0;
    Place bonus_;
    std::array<Place, 41> trail_{};          ///< where the head was i ticks ago, i = 0..40
    std::array<std::int16_t, 41> dir_{};     ///< the history as the rules build it, entries 1..40
    std::vector<std::string> expected_;      ///< every box the rules called for
    std::size_t names_ = 0;
    std::size_t drawn_ = 0;
};

#undef RULE

/// Keys a player might type: mostly the steering digits, and many that steer nothing.
std::int16_t randomKey(std::mt19937_64& rng)
{
    static constexpr std::int16_t awkward[] = {
        56, 54, 52, 53, 50, 48, 49, 51, 55, 57, 'a', 'Z', ' ', 13, 27, 8, 9, 0, 127, '+', '-',
        0xE9,                                      // é
        0x665,                                     // an Arabic-Indic five
        static_cast<std::int16_t>(0xFF18),         // a full-width eight
        static_cast<std::int16_t>(0xD83D),         // half of an emoji
        -1, 32767, -32768,
    };
    static constexpr std::int16_t steering[] = {56, 54, 52, 53, 50};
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
    std::array<long, 12> ticksAtLevel{};   ///< by the level the tick started at
    std::array<long, 12> gamesReaching{};  ///< by the highest level reached
};

/// How one seed plays: the autopilot completes levels up to a chosen one and plays
/// on there for a while with random keys thrown in, then random keys alone take
/// over to the end. Below level 11 it lets go with part of the trail lit.
struct GamePlan {
    int steerTo = 1;
    int letGoAtLit = 0;        ///< below level 11: lets go once this many segments are lit
    long stretch = 0;          ///< at level 11: ticks on autopilot
    unsigned noise = 0;        ///< one tick in `noise` gets a random key first (0: never)
    bool spin = false;         ///< once let go, often turns the same way round, to run into the trail
};

GamePlan planFor(std::mt19937_64& rng)
{
    GamePlan plan;
    const unsigned kind = rng() % 10;
    if (kind < 2)
        return plan;   // random keys from the first tick on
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
    PlayToolkit toolkit(seed);
    game::Form1 form(toolkit);
    Referee referee(form, toolkit);
    std::mt19937_64 rng(seed ^ 0x9E3779B97F4A7C15ULL);
    const GamePlan plan = forced ? *forced : planFor(rng);
    Autopilot pilot;
    const auto failed = [&] {
        return testing::AssertionFailure() << "seed " << seed << ", tick " << referee.ticks << ", level "
                                           << referee.level << ": " << referee.breach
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
                return failed();   // a key that steers nothing closes the gate and changes nothing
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
    std::cout << "random play, seeds " << first << ".." << seed - 1 << ": " << tally.ticks << " ticks, "
              << tally.games << " games (" << tally.lost << " lost: " << tally.lostOnWall << " on a wall, "
              << tally.lostOnBar << " on a bar, " << tally.lostOnTrail << " on the trail), " << tally.keys << " keys, " << tally.bonuses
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
