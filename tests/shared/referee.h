// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The referee of random play: it keeps its own account of the game from the
// rules alone, predicts every tick and key from the numbers the game draws on
// the tests' toolkit, and compares the game window with it after each. It
// shares the field's constants with the game, never its code.

#include "game/field.h"
#include "game/form1.h"
#include "game/levels.h"
#include "tests/shared/test_toolkit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

/// Names as players type them, awkward ones first.
inline const std::vector<std::string>& names()
{
    static const std::vector<std::string> all{
        "",
        "Ana",
        "<b>Zoé</b> <img src=x>",
        "Tom & Jerry &amp; &&",
        std::string(10'000, 'W'),
        "\xd9\x85\xd8\xb1\xd9\x8a\xd9\x85 12",                           // Arabic, right to left, then digits
        std::string("\xe2\x80\xae") + "evil\xe2\x80\xac",                // a right-to-left override
        "\xf0\x9f\x90\x8d \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", // emoji and a joined family
        "tab\there\nnew line\r\x01\x1b[31m",
        std::string("nul\0inside", 10),
        "   ",
        "\xff\xfe not UTF-8",
    };
    return all;
}

/// Answers each name box, as it opens, with what `pick` gives then.
inline void answerEachNameWith(TestToolkit& toolkit, std::function<std::string()> pick)
{
    toolkit.duringBox = [&toolkit, pick = std::move(pick)](const std::string& box) {
        if (box.rfind("input:", 0) == 0)
            toolkit.names.push_back(pick());
    };
}

struct Place {
    int left = 0, top = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

constexpr Place start{1000, 3000};
constexpr int step = 100;           // VIT, the length of one step
constexpr int largestScore = 32760; // the scores stop there rather than wrap

template <class... Parts>
std::string said(const Parts&... parts)
{
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}

/// Records the first rule broken and leaves the function that found it.
#define RULE(holds, ...)                \
    do {                                \
        if (!(holds)) {                 \
            breach = said(__VA_ARGS__); \
            return false;               \
        }                               \
    } while (false)

/// Keeps its own account of the game from the rules alone, predicts every
/// tick and key, and compares the game window with it after each.
class Referee {
public:
    /// Judges the game window on this toolkit, which keeps every number drawn for it from now on.
    Referee(game::Form1& form, TestToolkit& toolkit) : form_(form), toolkit_(toolkit) { toolkit_.keepDrawn = true; }

    std::string breach; ///< the first rule broken; empty while every rule holds
    long ticks = 0, keys = 0, eaten = 0;
    int level = 0;
    enum class Cause { None, Bar, Wall, Trail } cause = Cause::None; ///< what ended the game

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
            if (code == '8' && heading_ != game::headingDown)
                heading_ = game::headingUp;
            else if (code == '6' && heading_ != game::headingLeft)
                heading_ = game::headingRight;
            else if (code == '4' && heading_ != game::headingRight)
                heading_ = game::headingLeft;
            else if ((code == '5' || code == '2') && heading_ != game::headingUp)
                heading_ = game::headingDown;
        }
        std::int16_t typed = code;
        form_.Form_KeyPress(typed);
        RULE(typed == code, "the key code ", code, " came back as ", typed);
        RULE(form_.DIRECTION == heading_, "after key ", code, " the heading is ", form_.DIRECTION, ", not ", heading_);
        RULE((form_.TOUCHELIBRE != game::falseFlag) == gateOpen_, "after key ", code, " the key gate is wrong");
        return true;
    }

    enum class Outcome { Going, Lost, Broken };

    Outcome tick()
    {
        toolkit_.drawn.clear();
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
        } catch (const game::GameEnded&) {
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
        if (drawn_ != toolkit_.drawn.size())
            return broken(said("the game drew ", toolkit_.drawn.size(), " numbers; its bonuses needed ", drawn_));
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
        const game::Offset move = game::stepOf(heading, step);
        return {p.left + move.dx, p.top + move.dy};
    }

    static const game::Bars& barsOf(int level) { return game::barsOf(std::min(level, game::levelCount)); }

    static bool onABar(Place point, const game::Bars& bars)
    {
        return std::any_of(bars.begin(), bars.end(), [point](const game::Rect& b) {
            return game::insideBar(b.Left, b.Top, b.Width, b.Height, point.left, point.top);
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
        const std::vector<double>& draws = toolkit_.drawn;
        for (;;) {
            if (drawn_ + 2 > draws.size()) {
                breach = "the game placed a bonus without drawing its cell";
                return false;
            }
            const int column = static_cast<int>(game::bonusColumns * draws[drawn_] + 1);
            const int row = static_cast<int>(game::bonusRows * draws[drawn_ + 1] + 1);
            drawn_ += 2;
            bonus_ = {game::bonusLeftOf(column), game::bonusTopOf(row)};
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
            bonus_.left = game::bonusOutOfReach;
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
        RULE(f.tovrin.Left == trail_[0].left && f.tovrin.Top == trail_[0].top, "the head is at ", f.tovrin.Left, ", ",
             f.tovrin.Top, ", not ", trail_[0].left, ", ", trail_[0].top);
        RULE(f.tovrin.Left % 100 == 0 && f.tovrin.Top % 100 == 0, "the head is off the grid");
        RULE(f.tovrin.Left >= 100 && f.tovrin.Left <= 7000 && f.tovrin.Top >= 100 && f.tovrin.Top <= 6000,
             "the head is outside the field and the game goes on");
        for (int i = 1; i <= 40; ++i) {
            const game::Shape& q = f.Q(i);
            const Place expected = trail_[static_cast<std::size_t>(i)];
            RULE(q.Left % 100 == 50 && q.Top % 100 == 50, "Q", i, " is off the grid at ", q.Left, ", ", q.Top);
            RULE(q.Left - 50 == expected.left && q.Top - 50 == expected.top, "Q", i, " is not where the head was ", i,
                 " ticks ago");
            RULE(q.Visible == (i <= lit_), "Q", i, (q.Visible ? " is lit" : " is dark"), " at level ", level,
                 " with SCORE ", score_);
        }
        for (int i = 1; i <= 40; ++i) {
            const std::int16_t d = f.dir[i];
            RULE(d == 0 || d == 2 || d == 4 || d == 6 || d == 8, "dir(", i, ") holds ", d);
            RULE(d == dir_[static_cast<std::size_t>(i)], "dir(", i, ") is ", d, ", not ",
                 dir_[static_cast<std::size_t>(i)]);
        }
        RULE(f.DIRECTION == heading_, "the heading changed by itself");
        RULE(f.TOUCHELIBRE == (gateOpen_ ? game::trueFlag : game::falseFlag), "the key gate is ", f.TOUCHELIBRE);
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
            RULE(f.BONUSX >= 1 && f.BONUSX <= game::bonusColumns && f.BONUSY >= 1 && f.BONUSY <= game::bonusRows &&
                     f.bonus.Left == game::bonusLeftOf(f.BONUSX) && f.bonus.Top == game::bonusTopOf(f.BONUSY),
                 "the bonus is off its cell");
            for (int i = 1; i <= 16; ++i) {
                const game::Shape& b = f.obs(i);
                const int x = f.bonus.Left + 100, y = f.bonus.Top + 100;
                RULE(!game::insideBar(b, x, y), "the bonus stands on obs", i);
            }
        }
        RULE(f.Line1.Visible == f.Q(40).Visible, "Line1 and Q40 disagree");
        RULE(f.Line1.X1 == 3600 && f.Line1.Y1 == 100 && f.Line1.X2 == 3800 && f.Line1.Y2 == 100, "the gate moved");
        RULE(f.NIVEAU == level, "NIVEAU is ", f.NIVEAU, ", not ", level);
        const game::Bars& bars = barsOf(level);
        for (int i = 1; i <= 16; ++i) {
            const game::Rect& b = bars[static_cast<std::size_t>(i - 1)];
            const game::Shape& o = f.obs(i);
            RULE(o.Left == b.Left && o.Top == b.Top && o.Width == b.Width && o.Height == b.Height, "obs", i,
                 " is not where level ", level, " puts it");
        }
        RULE(f.Caption == (level == 1 ? "bramlo niveau 1" : "Bramlo niveau " + std::to_string(level)),
             "the caption reads ", f.Caption);
        RULE(toolkit_.boxes == expected_, "a box came that the rules do not call for: ",
             toolkit_.boxes.empty() ? std::string() : toolkit_.boxes.back());
        return true;
    }

    game::Form1& form_;
    TestToolkit& toolkit_;
    std::int16_t heading_ = 0;
    bool gateOpen_ = false;
    int score_ = 0, total_ = 0, lit_ = 0;
    Place bonus_;
    std::array<Place, 41> trail_{};      ///< where the head was i ticks ago, i = 0..40
    std::array<std::int16_t, 41> dir_{}; ///< the history as the rules build it, entries 1..40
    std::vector<std::string> expected_;  ///< every box the rules called for
    std::size_t names_ = 0;
    std::size_t drawn_ = 0;
};

#undef RULE

} // namespace testing_support
