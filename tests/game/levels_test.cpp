// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ten layouts, the glyphs and the placing of the bonus clear of the bars.

#include "game/chance.h"
#include "game/levels.h"
#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

using namespace testing_support;

namespace {

// Checks the ten level layouts: which cells refuse a bonus, where the bars stand, what glyph and
// caption a level leaves, and how a bonus is drawn. Tests that need a form run a level procedure
// on it first, because a refusal depends on the bars last laid out. A bonus in column c and row r
// stands at 200 + 100c, 200 + 100r twips, and the point held against the bars lies 100 further
// each way. This helper puts the bonus on each cell in turn and counts those BONNEPLACE turns
// down.
int refusedCells(game::Form1& form)
{
    int refused = 0;
    for (int column = 1; column <= game::bonusColumns; ++column)
        for (int row = 1; row <= game::bonusRows; ++row) {
            putBonusOn(form, column, row);
            refused += form.BONNEPLACE() ? 0 : 1;
        }
    return refused;
}

// Level 2 shows where a count comes from: obs1 spans 2800 to 2900 by 2000 to 4000 twips, and with
// its edges counted that holds 2 columns by 21 rows, 42 cells. The other 42 of the 84 come from
// obs2.
TEST(Levels, EachLayoutRefusesItsNumberOfCells)
{
    // A golden fingerprint: the cells where no bonus may stand are each level as
    // it plays, and a change to a layout that changes them must be deliberate.
    constexpr std::array<int, 10> expected{0, 84, 177, 240, 270, 306, 351, 393, 513, 633};
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    for (int level = 1; level <= 10; ++level) {
        runLevelProcedure(form, level);
        EXPECT_EQ(refusedCells(form), expected[static_cast<std::size_t>(level - 1)]) << "level " << level;
    }
}

TEST(Levels, LayoutsOverwriteEveryBarSoNothingOfTheLastLevelSurvives)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    // Level 10 has all sixteen bars in play, so level 2, which plays two, must itself zero obs3 to
    // obs16.
    runLevelProcedure(form, 10);
    runLevelProcedure(form, 2);
    for (int i = 3; i <= 16; ++i) {
        const game::Shape& bar = form.obs(i);
        EXPECT_EQ(bar.Left + bar.Top + bar.Width + bar.Height, 0) << "obs" << i;
    }
    EXPECT_EQ(form.obs(1).Left, 2800);
    EXPECT_EQ(form.obs(1).Width, 100);
    EXPECT_EQ(form.obs(2).Left, 4800);
}

struct EdgeCell {
    int level, column, row;
    // What BONNEPLACE must answer for the cell: true when a bonus may stand there.
    bool accepted;
    const char* why;
};

TEST(Levels, EdgesAndCornersOfBarsCountAsInside)
{
    // Column 27 puts the tested point at 200 + 2700 + 100 = 3000 twips. obs1 starts at 2800, so at
    // 100 wide it ends at 2900 and misses the point, while at 200 wide it ends exactly on it and
    // refuses. Row 37 gives 4000 in the same way, the lower edge of obs1, and row 38 gives 4100,
    // just past it.
    const EdgeCell cases[] = {
        {2, 25, 17, false, "top-left corner of obs1"},
        {2, 27, 17, true, "right of obs1, only 100 wide at level 2"},
        {3, 27, 17, false, "right edge of obs1, 200 wide from level 3"},
        {2, 37, 37, true, "no obs3 at level 2"},
        {3, 37, 37, false, "lower edge of obs3"},
        {2, 25, 37, false, "bottom-left corner of obs1"},
        {2, 25, 38, true, "one row below obs1"},
        {1, 1, 1, true, "corner cell"},
    };
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    for (const EdgeCell& c : cases) {
        // The cases go back and forth between levels, so the layout is laid again for each one.
        runLevelProcedure(form, c.level);
        putBonusOn(form, c.column, c.row);
        EXPECT_EQ(form.BONNEPLACE(), c.accepted) << c.why;
    }
}

TEST(Levels, CornerCellsAreFreeAtEveryLevelAndTheZeroRectangleCatchesNothing)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    for (int level = 1; level <= 10; ++level) {
        runLevelProcedure(form, level);
        // The first pair gives the list its element type; the bare braces after it rely on that.
        for (auto [column, row] : {std::pair{1, 1}, {68, 1}, {1, 58}, {68, 58}}) {
            putBonusOn(form, column, row);
            EXPECT_TRUE(form.BONNEPLACE()) << "level " << level << " cell " << column << "," << row;
        }
    }
    // A point on the zero rectangle itself would count as inside; no cell's test point is there.
    runLevelProcedure(form, 1);
    // With 100 added each way the tested point becomes 0, 0. That is on the all-zero rectangle of
    // a bar out of play, because edges count as inside. Real cells start at 400, 400, so parked
    // bars never refuse one.
    form.bonus.Left = -100;
    form.bonus.Top = -100;
    EXPECT_FALSE(form.BONNEPLACE());
}

TEST(Levels, GlyphsAndTheLevelOneCaption)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    // A new form has a capital B in its caption and the level 1 procedure writes a small one, so
    // the two spellings show which of them set it last.
    EXPECT_EQ(form.Caption, "Bramlo niveau 1");
    // The ninth entry holds only because level 8 runs just before: level 9 writes no glyph and
    // inherits that one.
    const char* expected[] = {"Ø", "§", "×", "×", "Ø", "§", "×", "¤", "¤", "¤"};
    for (int level = 1; level <= 10; ++level) {
        runLevelProcedure(form, level);
        EXPECT_EQ(form.bonus.Caption, expected[level - 1]) << "level " << level;
    }
    // A mark that is none of the expected glyphs shows whether level 9 writes the caption at all.
    form.bonus.Caption = "?";
    runLevelProcedure(form, 9);
    EXPECT_EQ(form.bonus.Caption, "?") << "level 9 keeps the glyph it finds";
    runLevelProcedure(form, 1);
    EXPECT_EQ(form.Caption, "bramlo niveau 1");
}

TEST(Levels, EachLayoutProcedureLaysOutItsLevelsBarsAndOverwritesTheRest)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    // Starting at 10 leaves sixteen bars for level 1 to clear, and the closing step from 10 to 2
    // repeats that with two bars staying in play.
    for (const int level : {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2}) {
        runLevelProcedure(form, level);
        const game::Bars& bars = game::barsOf(level);
        for (int bar = 1; bar <= 16; ++bar) {
            // The table counts from 0 and obs from 1, hence the bar - 1 here and in the tests
            // below.
            const game::Rect& b = bars[static_cast<std::size_t>(bar - 1)];
            const game::Shape& o = form.obs(bar);
            EXPECT_EQ(o.Left, b.Left) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Top, b.Top) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Width, b.Width) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Height, b.Height) << "level " << level << " obs" << bar;
        }
    }
}

TEST(Levels, EachLevelKeepsTheBarsOfTheLevelBeforeInPlayAndAddsItsOwn)
{
    // Bars in play at levels 1 to 10. One is added at each level from 3 to 8, then four at 9 and
    // four at 10.
    constexpr std::array<int, 10> inPlay{0, 2, 3, 4, 5, 6, 7, 8, 12, 16};
    for (int level = 1; level <= 10; ++level) {
        const game::Bars& bars = game::barsOf(level);
        int count = 0;
        for (int bar = 1; bar <= 16; ++bar) {
            const game::Rect& b = bars[static_cast<std::size_t>(bar - 1)];
            // Width alone marks a bar as in play, so the other three numbers must be zero when it
            // is.
            const bool playing = b.Width > 0;
            count += playing ? 1 : 0;
            if (!playing) {
                EXPECT_EQ(b.Left + b.Top + b.Height, 0)
                    << "level " << level << " obs" << bar << ": out of play is all zero";
                continue;
            }
            // A bar lies inside the field, 100 or 200 twips thick, clear of the head's start.
            EXPECT_TRUE(b.Left >= 100 && b.Left + b.Width <= 7200 && b.Top >= 100 && b.Top + b.Height <= 6200)
                << "level " << level << " obs" << bar;
            // Bars stand upright or lie flat, so the thickness is the smaller side: 200 for one of
            // 2000 by 200.
            EXPECT_TRUE(std::min(b.Width, b.Height) == 100 || std::min(b.Width, b.Height) == 200)
                << "level " << level << " obs" << bar;
            // The head starts at 1000, 3000 and is 200 twips each way, which puts its centre at
            // 1100, 3100.
            EXPECT_FALSE(game::insideBar(b.Left, b.Top, b.Width, b.Height, 1100, 3100))
                << "level " << level << " obs" << bar << " stands on the head's start";
        }
        EXPECT_EQ(count, inPlay[static_cast<std::size_t>(level - 1)]) << "level " << level;
        // Level 1 has no level before it, and barsOf(0) would throw, so the condition skips the
        // loop there.
        for (int bar = 1; bar <= 16 && level > 1; ++bar) {
            if (game::barsOf(level - 1)[static_cast<std::size_t>(bar - 1)].Width > 0) {
                EXPECT_GT(bars[static_cast<std::size_t>(bar - 1)].Width, 0) << "level " << level << " drops obs" << bar;
            }
        }
    }
    // A few places by hand: a bar that widens, one that moves, the last one to come.
    const struct {
        // From level 2 to 3 obs1 widens from 100 to 200. From level 4 to 5 obs4 moves 100 left and
        // 200 down and shortens from 2000 to 1500.
        int level, bar;
        game::Rect rect;
    } places[] = {
        {2, 1, {2800, 2000, 100, 2000}}, {3, 1, {2800, 2000, 200, 2000}},   {4, 4, {2900, 1600, 2000, 200}},
        {5, 4, {2800, 1800, 1500, 200}}, {10, 16, {1600, 4600, 100, 1400}},
    };
    for (const auto& p : places) {
        const game::Rect& b = game::barsOf(p.level)[static_cast<std::size_t>(p.bar - 1)];
        EXPECT_TRUE(b.Left == p.rect.Left && b.Top == p.rect.Top && b.Width == p.rect.Width &&
                    b.Height == p.rect.Height)
            << "level " << p.level << " obs" << p.bar;
    }
}

TEST(Levels, ThereIsNoLayoutOrGlyphOutsideLevelsOneToTen)
{
    // The values next to each end of the range, and a negative one, must throw rather than index
    // the tables.
    for (const int level : {0, -1, 11}) {
        EXPECT_THROW(game::barsOf(level), std::out_of_range) << level;
        EXPECT_THROW(game::glyphOf(level), std::out_of_range) << level;
    }
    EXPECT_NO_THROW(game::barsOf(1));
    EXPECT_NO_THROW(game::barsOf(10));
}

TEST(Levels, PlaceBonusDrawsAgainUntilTheCellIsFree)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    runLevelProcedure(form, 2);
    // Queued cells are used in the order they were queued, so the refused one has to go in first.
    toolkit.queueCell(25, 17); // on obs1: refused
    toolkit.queueCell(68, 58);
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 68);
    EXPECT_EQ(form.BONUSY, 58);
    // 200 + 100 × 68 = 7000, and 200 + 100 × 58 = 6000 for the top.
    EXPECT_EQ(form.bonus.Left, 7000);
    EXPECT_EQ(form.bonus.Top, 6000);
    EXPECT_EQ(toolkit.draws, 4) << "two cells drawn, each of two numbers";
}

TEST(Levels, DrawsAtTheEndsOfTheRangeGiveTheFirstAndLastCells)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    runLevelProcedure(form, 1);
    // One number is drawn for the column and one for the row, so each placing needs two in the
    // queue.
    toolkit.chance.queue(0.0);
    toolkit.chance.queue(0.0);
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 1);
    EXPECT_EQ(form.BONUSY, 1);
    // The largest number the desktops' chance gives: 64 bits all set.
    const double justBelowOne = game::unitInterval(~std::uint64_t{0});
    // This is the largest double below 1. Dividing 64 set bits, rounded to a double, by 2 to the
    // 64th would give 1.0 itself, and a draw of 1.0 scaled to the columns would reach past 68.
    ASSERT_EQ(justBelowOne, 1.0 - 0x1.0p-53);
    EXPECT_EQ(game::unitInterval(0), 0.0);
    toolkit.chance.queue(justBelowOne);
    toolkit.chance.queue(justBelowOne);
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 68);
    EXPECT_EQ(form.BONUSY, 58);
}

TEST(Levels, PlacedBonusesNeverStandOnABar)
{
    TestToolkit toolkit(42);
    game::Form1 form(toolkit);
    // Level 10 refuses 633 of the 68 × 58 = 3944 cells, about one in six, so 2000 placings meet
    // many refusals if the draws are spread evenly.
    runLevelProcedure(form, 10);
    const game::Bars& bars = game::barsOf(10);
    for (int i = 0; i < 2000; ++i) {
        form.PLACEBONUS();
        // Where the head's centre stands when the head is on the bonus.
        const int x = form.bonus.Left + 100, y = form.bonus.Top + 100;
        // The comparison is written out here instead of calling BONNEPLACE, so that a mistake
        // there cannot hide itself. Both edges count, as they do in the game.
        for (const game::Rect& b : bars)
            ASSERT_FALSE(b.Left <= x && x <= b.Left + b.Width && b.Top <= y && y <= b.Top + b.Height)
                << "cell " << form.BONUSX << ", " << form.BONUSY << " is on a bar";
        ASSERT_GE(form.BONUSX, 1);
        ASSERT_LE(form.BONUSX, 68);
        ASSERT_GE(form.BONUSY, 1);
        ASSERT_LE(form.BONUSY, 58);
    }
}

} // namespace
