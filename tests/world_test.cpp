// The game window as created, and as the Load event leaves it.

#include "game_fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Takes a game::Rect, so the form, its shapes and its labels all fit. A failed check does not stop
// the others, so a misplaced box shows all its wrong numbers at once, each marked with `what`.
void expectBox(const game::Rect& o, int left, int top, int width, int height, const char* what)
{
    EXPECT_EQ(o.Left, left) << what;
    EXPECT_EQ(o.Top, top) << what;
    EXPECT_EQ(o.Width, width) << what;
    EXPECT_EQ(o.Height, height) << what;
}

// The form as its constructor leaves it, before any Load. Boxes are in twips, 15 to the pixel: the
// window's 7980 by 7125 is 532 by 475 pixels.
TEST(World, CreatedWithTheInitialValuesAndTheStateAtZero)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);
    EXPECT_EQ(form.Caption, "Bramlo niveau 1");
    expectBox(form, 1170, 1860, 7980, 7125, "window");
    expectBox(form.carre, 240, 240, 6375, 5655, "carre");
    EXPECT_FALSE(form.carre.fill.has_value());
    expectBox(form.tovrin, 1080, 1995, 195, 195, "tovrin");
    EXPECT_EQ(form.tovrin.kind, game::Shape::Kind::Circle);
    EXPECT_EQ(form.tovrin.fill, (game::Rgb{128, 255, 128}));
    EXPECT_EQ(form.tovrin.outline, (game::Rgb{64, 0, 64}));
    expectBox(form.bonus, 1440, 6480, 180, 195, "bonus");
    EXPECT_EQ(form.bonus.Caption, "#");
    expectBox(form.Q(1), 840, 2040, 135, 135, "Q1");
    expectBox(form.Q(40), 2520, 2040, 135, 135, "Q40");
    EXPECT_EQ(form.Q(6).fill, (game::Rgb{192, 192, 255}));
    EXPECT_EQ(form.Q(35).fill, form.Q(36).fill);
    expectBox(form.obs(16), 1320, 3840, 135, 1215, "obs16");
    expectBox(form.Label1, 6600, 240, 1335, 255, "Label1");
    expectBox(form.Lblscoretot, 6840, 2280, 975, 255, "Lblscoretot");
    EXPECT_EQ(form.Label1.Caption, "Score Niveau");
    EXPECT_EQ(form.Label2.Caption, "Score Total");
    EXPECT_EQ(form.lblscore.back, (game::Rgb{128, 128, 128}));
    EXPECT_EQ(form.lblscore.fore, (game::Rgb{128, 255, 255}));
    EXPECT_TRUE(form.lblscore.font.monospace);
    // front() on an empty vector is undefined, so an empty list ends the test here.
    ASSERT_FALSE(form.lblscore.font.families.empty());
    EXPECT_EQ(form.lblscore.font.families.front(), "SAS Monospace Bold");
    EXPECT_EQ(form.Timer1.Interval, 100);

    // Only the gate starts hidden.
    EXPECT_FALSE(form.Line1.Visible);
    int visible = 0;
    form.forEachObjectBottomUp([&](const auto& object) { visible += object.Visible ? 1 : 0; });
    // carre, tovrin and bonus, the four score labels, the 40 of Q and the 16 of obs: 63 in all.
    // The hidden Line1 adds 0.
    EXPECT_EQ(visible, 1 + 1 + 1 + 4 + 40 + 16);

    EXPECT_EQ(form.TOUCHELIBRE, 0);
    EXPECT_EQ(form.DIRECTION, 0);
    EXPECT_EQ(form.VIT, 0);
    EXPECT_EQ(form.BONUSX, 0);
    EXPECT_EQ(form.BONUSY, 0);
    EXPECT_EQ(form.SCORE, 0);
    EXPECT_EQ(form.NIVEAU, 0);
    EXPECT_EQ(form.SCORETOTAL, 0);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(form.dir[i], 0);
}

TEST(World, PlaceSetsHeightLeftTopWidthInThatOrderOfArguments)
{
    game::Rect r;
    // Four different numbers, so that two swapped arguments show: height 6100, left 100, top 200,
    // width 7100.
    game::PLACE(r, 6100, 100, 200, 7100);
    expectBox(r, 100, 200, 7100, 6100, "placed");
}

TEST(World, LoadSetsUpLevelOneAndTheFirstBonus)
{
    LoadedGame game;
    game.load(12, 34);
    game::Form1& form = game.form;

    expectBox(form, 1500, 1500, 9000, 6800, "window");
    expectBox(form.carre, 100, 100, 7100, 6100, "carre");
    expectBox(form.tovrin, 1000, 3000, 200, 200, "tovrin");
    for (int i = 1; i <= 40; ++i) {
        // All 40 start in one box with the same centre as tovrin: 1050 + 50 and 1000 + 100 are
        // both 1100, 3050 + 50 and 3000 + 100 both 3100.
        expectBox(form.Q(i), 1050, 3050, 100, 100, "segment");
        EXPECT_FALSE(form.Q(i).Visible);
    }
    // The gate is as wide as tovrin, 3800 - 3600 = 200, and lies on the top edge of carre, at 100.
    EXPECT_EQ(form.Line1.X1, 3600);
    EXPECT_EQ(form.Line1.Y1, 100);
    EXPECT_EQ(form.Line1.X2, 3800);
    EXPECT_EQ(form.Line1.Y2, 100);
    EXPECT_FALSE(form.Line1.Visible);
    // Carries the previous label's top through the loop, so each must lie strictly below the one
    // before.
    int top = 0;
    for (const game::Label* label : {&form.Label1, &form.lblscore, &form.Label2, &form.Lblscoretot}) {
        EXPECT_EQ(label->Left, 7300);
        EXPECT_GT(label->Top, top);
        top = label->Top;
    }
    EXPECT_EQ(form.Label1.Top, 240);
    EXPECT_EQ(form.Lblscoretot.Top, 2280);

    EXPECT_EQ(form.Caption, "bramlo niveau 1");
    EXPECT_EQ(form.bonus.Caption, "Ø");
    EXPECT_EQ(form.bonus.Width, 180);
    EXPECT_EQ(form.bonus.Height, 180);
    EXPECT_EQ(form.BONUSX, 12);
    EXPECT_EQ(form.BONUSY, 34);
    // Both positions fit n * 100 + 200 for the bonus numbers above: 12 gives 1400 and 34 gives
    // 3600.
    EXPECT_EQ(form.bonus.Left, 1400);
    EXPECT_EQ(form.bonus.Top, 3600);
    EXPECT_EQ(game.toolkit.randomizes, 1);

    EXPECT_EQ(form.NIVEAU, 1);
    EXPECT_EQ(form.VIT, 100);
    // The same digit that the right arrow key types for the game.
    EXPECT_EQ(form.DIRECTION, 6);
    EXPECT_EQ(form.SCORE, 0);
    EXPECT_EQ(form.SCORETOTAL, 0);
    EXPECT_EQ(form.TOUCHELIBRE, 0) << "the key gate stays closed until the first tick";
    EXPECT_TRUE(game.toolkit.boxes.empty());
}

} // namespace
