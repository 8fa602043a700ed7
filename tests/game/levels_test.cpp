// The ten layouts, the glyphs and the placing of the bonus clear of the bars.

#include "game/chance.h"
#include "game/levels.h"
#include "tests/shared/game_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testing_support;

namespace {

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

TEST(Levels, EachLayoutRefusesItsNumberOfCells)
{
    constexpr std::array<int, 10> expected{0, 84, 177, 240, 270, 306, 351, 393, 513, 633};
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    for (int level = 1; level <= 10; ++level) {
        layOut(form, level);
        EXPECT_EQ(refusedCells(form), expected[static_cast<std::size_t>(level - 1)]) << "level " << level;
    }
}

TEST(Levels, LayoutsOverwriteEveryBarSoNothingOfTheLastLevelSurvives)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    layOut(form, 10);
    layOut(form, 2);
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
    bool accepted;
    const char* why;
};

TEST(Levels, EdgesAndCornersOfBarsCountAsInside)
{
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
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    for (const EdgeCell& c : cases) {
        layOut(form, c.level);
        putBonusOn(form, c.column, c.row);
        EXPECT_EQ(form.BONNEPLACE(), c.accepted) << c.why;
    }
}

TEST(Levels, CornerCellsAreFreeAtEveryLevelAndTheZeroRectangleCatchesNothing)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    for (int level = 1; level <= 10; ++level) {
        layOut(form, level);
        for (auto [column, row] : {std::pair{1, 1}, {68, 1}, {1, 58}, {68, 58}}) {
            putBonusOn(form, column, row);
            EXPECT_TRUE(form.BONNEPLACE()) << "level " << level << " cell " << column << "," << row;
        }
    }
    // A point on the zero rectangle itself would count as inside; no cell's test point is there.
    layOut(form, 1);
    form.bonus.Left = -100;
    form.bonus.Top = -100;
    EXPECT_FALSE(form.BONNEPLACE());
}

TEST(Levels, GlyphsAndTheLevelOneCaption)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    EXPECT_EQ(form.Caption, "Bramlo niveau 1");
    const char* expected[] = {"Ø", "§", "×", "×", "Ø", "§", "×", "¤", "¤", "¤"};
    for (int level = 1; level <= 10; ++level) {
        layOut(form, level);
        EXPECT_EQ(form.bonus.Caption, expected[level - 1]) << "level " << level;
    }
    form.bonus.Caption = "?";
    layOut(form, 9);
    EXPECT_EQ(form.bonus.Caption, "?") << "level 9 keeps the glyph it finds";
    layOut(form, 1);
    EXPECT_EQ(form.Caption, "bramlo niveau 1");
}

TEST(Levels, EveryBarStandsWhereItsLevelsPutIt)
{
    // Each rectangle a bar takes, with its first and last level; at any other level it is all zero.
    const struct {
        int bar;
        game::Rect rect;
        int first, last;
    } places[] = {
        {1, {2800, 2000, 100, 2000}, 2, 2},   {1, {2800, 2000, 200, 2000}, 3, 10},
        {2, {4800, 2000, 100, 2000}, 2, 2},   {2, {4800, 2000, 200, 2000}, 3, 10},
        {3, {3000, 3800, 2000, 200}, 3, 10},  {4, {2900, 1600, 2000, 200}, 4, 4},
        {4, {2800, 1800, 1500, 200}, 5, 7},   {4, {2800, 1800, 1600, 200}, 8, 10},
        {5, {3800, 3800, 200, 1800}, 5, 10},  {6, {3800, 600, 200, 1200}, 6, 10},
        {7, {1300, 2800, 1500, 200}, 7, 7},   {7, {1400, 2800, 1600, 200}, 8, 10},
        {8, {4800, 2800, 1600, 200}, 8, 10},  {9, {900, 1000, 1600, 100}, 9, 10},
        {10, {4800, 5200, 1600, 100}, 9, 9},  {10, {4900, 5200, 1600, 100}, 10, 10},
        {11, {900, 5200, 1600, 100}, 10, 10}, {12, {4900, 1000, 1600, 100}, 10, 10},
        {13, {1600, 400, 100, 1400}, 9, 10},  {14, {5600, 4600, 100, 1400}, 9, 10},
        {15, {5600, 400, 100, 1400}, 10, 10}, {16, {1600, 4600, 100, 1400}, 10, 10},
    };
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    for (int level = 1; level <= 10; ++level) {
        layOut(form, level);
        for (int bar = 1; bar <= 16; ++bar) {
            game::Rect expected{};
            for (const auto& p : places)
                if (p.bar == bar && p.first <= level && level <= p.last)
                    expected = p.rect;
            const game::Shape& o = form.obs(bar);
            EXPECT_EQ(o.Left, expected.Left) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Top, expected.Top) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Width, expected.Width) << "level " << level << " obs" << bar;
            EXPECT_EQ(o.Height, expected.Height) << "level " << level << " obs" << bar;
        }
    }
}

TEST(Levels, ThereIsNoLayoutOrGlyphOutsideLevelsOneToTen)
{
    for (const int level : {0, -1, 11}) {
        EXPECT_THROW(game::layoutOf(level), std::out_of_range) << level;
        EXPECT_THROW(game::glyphOf(level), std::out_of_range) << level;
    }
    EXPECT_NO_THROW(game::layoutOf(1));
    EXPECT_NO_THROW(game::layoutOf(10));
}

TEST(Levels, PlaceBonusDrawsAgainUntilTheCellIsFree)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    layOut(form, 2);
    toolkit.queueCell(25, 17);   // on obs1: refused
    toolkit.queueCell(68, 58);
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 68);
    EXPECT_EQ(form.BONUSY, 58);
    EXPECT_EQ(form.bonus.Left, 7000);
    EXPECT_EQ(form.bonus.Top, 6000);
    EXPECT_TRUE(toolkit.draws.empty());
}

TEST(Levels, DrawsAtTheEndsOfTheRangeGiveTheFirstAndLastCells)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    layOut(form, 1);
    toolkit.draws = {0.0, 0.0};
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 1);
    EXPECT_EQ(form.BONUSY, 1);
    // The largest number the desktops' chance gives: 64 bits all set.
    const double justBelowOne = game::unitInterval(~std::uint64_t{0});
    ASSERT_EQ(justBelowOne, 1.0 - 0x1.0p-53);
    EXPECT_EQ(game::unitInterval(0), 0.0);
    toolkit.draws = {justBelowOne, justBelowOne};
    form.PLACEBONUS();
    EXPECT_EQ(form.BONUSX, 68);
    EXPECT_EQ(form.BONUSY, 58);
}

TEST(Levels, PlacedBonusesNeverStandOnABar)
{
    ScriptedToolkit toolkit(42);
    game::Form1 form(toolkit);
    layOut(form, 10);
    const game::Layout& bars = game::layoutOf(10);
    for (int i = 0; i < 2000; ++i) {
        form.PLACEBONUS();
        // Where the head's centre stands when the head is on the bonus.
        const int x = form.bonus.Left + 100, y = form.bonus.Top + 100;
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
