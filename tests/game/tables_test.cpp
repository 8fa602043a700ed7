// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window as created, as every level starts and with each level's bars,
// entry by entry against the tests' own copy of those places (tables.h).

#include "tests/game/tables.h"
#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace testing_support;

namespace {

/// The object of the game window that a table names.
const game::Rect& objectNamed(const game::Form1& form, std::string_view name)
{
    if (name == "Form1")
        return form;
    if (name == "carre")
        return form.carre;
    if (name == "tovrin")
        return form.tovrin;
    if (name == "bonus")
        return form.bonus;
    if (name == "Label1")
        return form.Label1;
    if (name == "lblscore")
        return form.lblscore;
    if (name == "Label2")
        return form.Label2;
    if (name == "Lblscoretot")
        return form.Lblscoretot;
    ADD_FAILURE() << "the window has no object " << name;
    return form;
}

void expectPlace(const game::Rect& object, const tables::Box& box, bool visible, const std::string& what)
{
    EXPECT_EQ(object.Left, box.left) << what << ": Left";
    EXPECT_EQ(object.Top, box.top) << what << ": Top";
    EXPECT_EQ(object.Width, box.width) << what << ": Width";
    EXPECT_EQ(object.Height, box.height) << what << ": Height";
    EXPECT_EQ(object.Visible, visible) << what << ": Visible";
}

void expectEnds(const game::Line& line, const tables::Ends& ends, const std::string& what)
{
    EXPECT_EQ(line.X1, ends.x1) << what << ": X1";
    EXPECT_EQ(line.Y1, ends.y1) << what << ": Y1";
    EXPECT_EQ(line.X2, ends.x2) << what << ": X2";
    EXPECT_EQ(line.Y2, ends.y2) << what << ": Y2";
    EXPECT_EQ(line.Visible, ends.visible) << what << ": Visible";
}

void expectFill(const game::Shape& shape, const tables::Colour& colour, const std::string& what)
{
    ASSERT_TRUE(shape.fill.has_value()) << what << ": fill";
    EXPECT_EQ(shape.fill->r, colour.red) << what << ": fill, red";
    EXPECT_EQ(shape.fill->g, colour.green) << what << ": fill, green";
    EXPECT_EQ(shape.fill->b, colour.blue) << what << ": fill, blue";
}

/// The level's bars and the places that every level starts from, in the window as it stands.
void expectLevel(const game::Form1& form, int level)
{
    const std::string at = "level " + std::to_string(level) + ", ";
    const auto& bars = tables::barsOfLevel.at(static_cast<std::size_t>(level - 1));
    for (int i = 1; i <= 16; ++i)
        expectPlace(form.obs(i), bars[static_cast<std::size_t>(i - 1)], tables::barsShown,
                    at + "obs" + std::to_string(i));
    for (const tables::Placed& o : tables::objectsAtEveryStart)
        expectPlace(objectNamed(form, o.name), o.box, o.visible, at + std::string(o.name));
    for (int i = 1; i <= 40; ++i) {
        const std::string name = at + "Q" + std::to_string(i);
        expectPlace(form.Q(i), tables::segmentAtEveryStart, tables::segmentShownAtStart, name);
        expectFill(form.Q(i), tables::segmentsAsCreated[static_cast<std::size_t>(i - 1)].fill, name);
    }
    expectEnds(form.Line1, tables::gateAtEveryStart, at + "Line1");
    EXPECT_EQ(form.bonus.Width, tables::bonusSide) << at << "bonus: Width";
    EXPECT_EQ(form.bonus.Height, tables::bonusSide) << at << "bonus: Height";
}

TEST(Tables, TheWindowAsCreatedHoldsEveryPlaceAndColourOfTheTables)
{
    TestToolkit toolkit;
    const game::Form1 form(toolkit);
    for (const tables::Placed& o : tables::objectsAsCreated)
        expectPlace(objectNamed(form, o.name), o.box, o.visible, "as created, " + std::string(o.name));
    expectEnds(form.Line1, tables::gateAsCreated, "as created, Line1");
    for (int i = 1; i <= 40; ++i) {
        const tables::Segment& q = tables::segmentsAsCreated[static_cast<std::size_t>(i - 1)];
        const std::string name = "as created, Q" + std::to_string(i);
        expectPlace(form.Q(i), {q.left, q.top, tables::segmentSideAsCreated, tables::segmentSideAsCreated}, true, name);
        expectFill(form.Q(i), q.fill, name);
    }
    for (int i = 1; i <= 16; ++i)
        expectPlace(form.obs(i), tables::barsAsCreated[static_cast<std::size_t>(i - 1)], true,
                    "as created, obs" + std::to_string(i));
}

TEST(Tables, EachLevelAsThePlayerReachesItHoldsItsBarsAndTheStartPlaces)
{
    // Level 1 as the load leaves it, then each next level as the head leaves the
    // one before through the open gate. The bonus goes to the last cell, free at
    // every level and off the head's path.
    HostedGame game;
    game.vallider(game::bonusColumns, game::bonusRows);
    game::Form1& form = game.form;
    ASSERT_EQ(form.NIVEAU, 1);
    expectLevel(form, 1);
    for (int level = 2; level <= 10; ++level) {
        form.Line1.Visible = true;
        game.toolkit.queueCell(game::bonusColumns, game::bonusRows);
        game.headBelowTheTopWall(game::gateX1);
        game.tick();
        ASSERT_FALSE(game.ended()) << "leaving level " << level - 1;
        ASSERT_EQ(form.NIVEAU, level);
        expectLevel(form, level);
    }
}

} // namespace
