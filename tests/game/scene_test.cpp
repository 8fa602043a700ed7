// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scene: what the screen is told of the window's objects after each
// handler, each change of the kind it is, with where the object stood before.

#include "game/scene.h"
#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using namespace testing_support;

namespace {

// Places in the window's stack (Form1::forEachObjectBottomUp).
constexpr int headIndex = 1, bonusIndex = 2, levelScoreIndex = 4;
// With forty segments and sixteen bars, as in tables.h, the segments take places 5 to 44, the gate
// 45 and the total score 63. Every index expected below rests on this order, so an object added to
// the stack shifts those above it.
constexpr int firstSegmentIndex = 5;
constexpr int gateIndex = firstSegmentIndex + game::segmentCount;
constexpr int totalScoreIndex = gateIndex + game::barCount + 2;

TEST(Scene, EachHandlerTellsOnlyWhatItChanged)
{
    ShownGame game;

    // take() hands over the calls recorded so far and empties the list, so each expectation sees
    // only what came after the previous one.
    game.host.tick();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"objects moved:1"}) << "the first tick moves the head only";

    game.host.type(u"8");
    EXPECT_TRUE(game.screen.calls.empty()) << "a turn shows nothing until the next tick";
    game.host.tick();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"objects moved:1"}) << "the head moves up, to a lesser Top";

    // Interval is set here from outside any handler, so showChanges() has to be called for the
    // screen to hear of it.
    game.form.Timer1.Interval = 20;
    game.host.showChanges();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"period 20"});
    game.form.Timer1.Interval = -5;
    game.host.showChanges();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"period 0"}) << "a negative period stops the clock";
    // Nothing was altered since the last call, so the period must not be told a second time.
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
}

TEST(Scene, EatingTellsTheScoresTheNewSegmentsAndTheNewBonus)
{
    ShownGame game("0", 10, 28); // the bonus two steps right of the head
    // The cell for the next bonus has to be queued before the tick that eats this one, because
    // that tick already moves the bonus to its new place.
    game.toolkit.queueCell(60, 50);
    game.host.tick();
    // The first of the two steps only brings the head closer; its calls are dropped so that the
    // eating tick is checked alone.
    game.screen.take();
    game.host.tick();
    // All changes of one tick arrive in a single call, ordered by place in the stack: head 1,
    // bonus 2, level score 4, then the four new segments 5 to 8, and the total score last.
    std::string expected = "objects moved:" + std::to_string(headIndex) + " moved:" + std::to_string(bonusIndex) +
                           " changed:" + std::to_string(levelScoreIndex);
    for (int i = 0; i < 4; ++i)
        expected += " appeared:" + std::to_string(firstSegmentIndex + i);
    expected += " changed:" + std::to_string(totalScoreIndex);
    EXPECT_EQ(game.screen.take(),
              (std::vector<std::string>{expected, "name bramlo niveau 1, Score Niveau 10, Score Total 10",
                                        "say Score Niveau 10, Score Total 10"}));
}

TEST(Scene, ALabelsNewTextIsToldWhateverItIs)
{
    ShownGame game;
    // Each text differs from the one before, so each pass must yield a change: a longer text, a
    // shorter one, another of the same length, and an empty one.
    for (const char* text : {"10", "0", "9", ""}) {
        game.form.lblscore.Caption = text;
        game.host.showChanges();
        const std::vector<std::string> calls = game.screen.take();
        // The size is asserted, not just expected, because the lines below index the three calls.
        ASSERT_EQ(calls.size(), 3u) << '"' << text << '"';
        EXPECT_EQ(calls[0], "objects changed:" + std::to_string(levelScoreIndex));
        EXPECT_EQ(calls[1], "name bramlo niveau 1, Score Niveau " + std::string(text) + ", Score Total 0");
        EXPECT_EQ(calls[2], "say Score Niveau " + std::string(text) + ", Score Total 0");
    }
    game.form.Caption = "Bramlo niveau 1"; // back to the caption as created
    game.host.showChanges();
    const std::vector<std::string> calls = game.screen.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "caption Bramlo niveau 1");
}

TEST(Scene, AChangeSaysWhereTheObjectStoodBeforeInItsOwnTerms)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    game::Scene scene;
    // A Scene compares the form with what it last told. A new one has told nothing, so every
    // change is an appearance; the call itself records the state, which is why repeating it gives
    // nothing.
    const std::vector<game::ObjectChange> first = scene.objectChanges(form);
    ASSERT_FALSE(first.empty());
    for (const game::ObjectChange& change : first)
        EXPECT_EQ(change.kind, game::ObjectChange::Kind::Appeared) << change.index;
    EXPECT_TRUE(scene.objectChanges(form).empty()) << "told twice";

    form.tovrin.Left += 100;
    form.Line1.Visible = true;
    form.bonus.Visible = false;
    // The gate was shown before the bonus was hidden, yet the bonus comes first: changes follow
    // the stack, not the order in which they were made.
    const std::vector<game::ObjectChange> changes = scene.objectChanges(form);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].kind, game::ObjectChange::Kind::Moved);
    EXPECT_EQ(changes[0].index, headIndex);
    const game::Rect* was = std::get_if<game::Rect>(&changes[0].before);
    ASSERT_TRUE(was);
    // The form already holds the new Left, so taking off the 100 added above gives the old one.
    EXPECT_EQ(was->Left, form.tovrin.Left - 100);
    EXPECT_EQ(was->Top, form.tovrin.Top);
    EXPECT_EQ(changes[1].kind, game::ObjectChange::Kind::Hidden);
    EXPECT_EQ(changes[1].index, bonusIndex);
    EXPECT_EQ(changes[2].kind, game::ObjectChange::Kind::Appeared);
    EXPECT_EQ(changes[2].index, gateIndex);

    // The ends are copied before they change, to compare with what the scene remembers.
    const game::LineEnds gate = form.Line1;
    // The ends part by 100 each way, so the line's middle stays put and only its length grows;
    // that still counts as Moved.
    form.Line1.X1 -= 100;
    form.Line1.X2 += 100;
    const std::vector<game::ObjectChange> moved = scene.objectChanges(form);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].kind, game::ObjectChange::Kind::Moved);
    EXPECT_EQ(std::get<game::LineEnds>(moved[0].before), gate) << "a line is told by its ends";
}

TEST(Scene, AHiddenObjectMovesUnseenAndIsToldWhereItStandsWhenItAppears)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    game::Scene scene;
    // The results of this call and the next are dropped: they only bring the scene to the point
    // where it has told the bonus as hidden.
    scene.objectChanges(form);
    form.bonus.Visible = false;
    scene.objectChanges(form);
    form.bonus.Left += 300;
    EXPECT_TRUE(scene.objectChanges(form).empty()) << "a hidden object that moves shows nothing";
    form.bonus.Visible = true;
    const std::vector<game::ObjectChange> changes = scene.objectChanges(form);
    // The shift by 300 made while hidden adds no Moved of its own; the appearance is the one
    // change.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, game::ObjectChange::Kind::Appeared);
    // The change points at the form's own label, not at a copy, so its present place can be read
    // through it.
    EXPECT_EQ(std::get<const game::Label*>(changes[0].object), &form.bonus);
    // The expected number is counted from the form itself, since hidden objects are not told again
    // after forget().
    std::size_t shown = 0;
    form.forEachObjectBottomUp([&shown](const auto& object) { shown += object.Visible ? 1 : 0; });
    scene.forget();
    EXPECT_EQ(scene.objectChanges(form).size(), shown) << "forgotten: every shown object again";
}

} // namespace
