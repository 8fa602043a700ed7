// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tick, the steering keys and the move of the head and the trail.

#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

TEST(Play, FirstTwoTicksMoveTheHeadThenTheFirstSegment)
{
    HostedGame game;
    game.vallider(60, 50);
    game::Form1& form = game.form;

    game.ticks(1);
    EXPECT_EQ(form.tovrin.Left, 1100);
    EXPECT_EQ(form.tovrin.Top, 3000);
    EXPECT_EQ(form.Q(1).Left, 1050) << "no segment moves at the first tick";
    EXPECT_EQ(form.dir[1], 6);
    for (int i = 2; i <= 40; ++i)
        EXPECT_EQ(form.dir[i], 0);

    game.ticks(1);
    EXPECT_EQ(form.tovrin.Left, 1200);
    EXPECT_EQ(form.Q(1).Left, 1150) << "Q1's centre is where the head's was after the first tick";
    EXPECT_EQ(form.Q(2).Left, 1050);
    EXPECT_EQ(form.dir[1], 6);
    EXPECT_EQ(form.dir[2], 6);
    EXPECT_EQ(form.dir[3], 0);
}

TEST(Play, ATurnReachesEachSegmentOneTickAfterTheOneBefore)
{
    HostedGame game;
    game.vallider(60, 50);
    game::Form1& form = game.form;
    game.ticks(3); // head at 1300, Q1 at 1250, Q2 at 1150, Q3 at 1050
    game.key('8');

    game.ticks(1);
    EXPECT_EQ(form.tovrin.Top, 2900) << "the head turns at once";
    EXPECT_EQ(form.Q(1).Left, 1350) << "Q1 still moves right";
    EXPECT_EQ(form.Q(1).Top, 3050);

    game.ticks(1);
    EXPECT_EQ(form.Q(1).Top, 2950) << "Q1 turns one tick later";
    EXPECT_EQ(form.Q(1).Left, 1350);
    EXPECT_EQ(form.Q(2).Left, 1350);
    EXPECT_EQ(form.Q(2).Top, 3050);

    game.ticks(1);
    EXPECT_EQ(form.Q(2).Top, 2950) << "Q2 turns two ticks later";
    EXPECT_EQ(form.dir[1], 8);
    EXPECT_EQ(form.dir[3], 8);
    EXPECT_EQ(form.dir[4], 6);
}

TEST(Play, HiddenSegmentsFollowTooAndTheLastFirstMovesAtTick41)
{
    HostedGame game;
    game.vallider(68, 1);
    game::Form1& form = game.form;
    // Down 20, then right 25: a path that stays inside the field and off the bonus.
    game.ticks(1);
    game.key('2');
    game.ticks(19);
    game.key('6');
    game.ticks(20);
    EXPECT_EQ(form.Q(40).Left, 1050);
    EXPECT_EQ(form.Q(40).Top, 3050);
    game.ticks(1);
    EXPECT_EQ(form.Q(40).Left, 1150) << "segment 40 repeats the head's first move, to the right";
    // Every segment's centre is where the head's centre was i ticks ago:
    // Q1's one step left of the head's, Q21's where the head ended its way down.
    EXPECT_EQ(form.Q(1).Left + 50, form.tovrin.Left + 100 - 100);
    EXPECT_EQ(form.Q(1).Top + 50, form.tovrin.Top + 100);
    EXPECT_EQ(form.Q(21).Top + 50, 3000 + 100 * 19 + 100);
}

struct KeyCase {
    const char* name;
    std::int16_t heading;
    std::string keys; // typed between two ticks, gate open
    std::int16_t expected;
};

TEST(Play, TheKeyGateLetsTheFirstKeyThroughAndTheHeadNeverReverses)
{
    const KeyCase cases[] = {
        {"8 then 4: the 8 wins", 6, "84", 8},
        {"a refused 4 still closes the gate", 6, "48", 6},
        {"up", 6, "8", 8},
        {"down by 2", 6, "2", 2},
        {"down by 5", 6, "5", 2},
        {"left", 8, "4", 4},
        {"right", 8, "6", 6},
        {"no reverse: 2 heading up", 8, "2", 8},
        {"no reverse: 5 heading up", 8, "5", 8},
        {"no reverse: 8 heading down", 2, "8", 2},
        {"no reverse: 6 heading left", 4, "6", 4},
        {"no reverse: 4 heading right", 6, "4", 6},
        {"the current heading", 6, "6", 6},
        {"a letter", 6, "a8", 6},
        {"the digit 7", 6, "78", 6},
        {"Enter", 6, "\r8", 6},
    };
    for (const KeyCase& c : cases) {
        TestToolkit toolkit;
        game::Form1 form(toolkit);
        form.DIRECTION = c.heading;
        form.TOUCHELIBRE = game::trueFlag;
        for (const char key : c.keys) {
            std::int16_t code = static_cast<unsigned char>(key);
            form.Form_KeyPress(code);
            EXPECT_EQ(code, static_cast<unsigned char>(key)) << "the key code is left unchanged";
        }
        EXPECT_EQ(form.DIRECTION, c.expected) << c.name;
        EXPECT_EQ(form.TOUCHELIBRE, game::falseFlag) << c.name;
    }
}

TEST(Play, OnlyTheOppositeHeadingRefusesAKeyWhateverElseTheHeadingHolds)
{
    // Play never makes these headings; the rule refuses a turn for the opposite one alone.
    for (const std::int16_t heading : {0, 9, -1}) {
        for (const auto& [key, turned] : {std::pair{'8', 8}, {'6', 6}, {'4', 4}, {'5', 2}, {'2', 2}}) {
            TestToolkit toolkit;
            game::Form1 form(toolkit);
            form.DIRECTION = heading;
            form.TOUCHELIBRE = game::trueFlag;
            std::int16_t code = key;
            form.Form_KeyPress(code);
            EXPECT_EQ(form.DIRECTION, turned) << "heading " << heading << ", key " << key;
        }
    }
}

TEST(Play, KeysBeforeTheFirstTickChangeNothingAndEachTickReopensTheGate)
{
    HostedGame game;
    game.vallider(60, 50);
    game.key('8');
    EXPECT_EQ(game.form.DIRECTION, 6);
    game.ticks(1);
    EXPECT_EQ(game.form.tovrin.Left, 1100) << "the first tick moves right";
    EXPECT_EQ(game.form.TOUCHELIBRE, game::trueFlag);
    game.key('8');
    game.ticks(1);
    game.key('4');
    EXPECT_EQ(game.form.DIRECTION, 4) << "the gate opened again at the tick";
    // Any non-zero gate counts as open.
    game.form.TOUCHELIBRE = 1;
    game.key('2');
    EXPECT_EQ(game.form.DIRECTION, 2);
}

} // namespace
