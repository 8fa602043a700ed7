// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Collisions and the end of the game, eating and growth, the change of level and the victory.

#include "tests/shared/hosted_game.h"
#include "game/levels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_support;

namespace {

using Boxes = std::vector<std::string>;

/// A loaded game whose head is about to make one move from (left, top) with the given heading.
struct Scene : HostedGame {
    // Levels above 1 are laid out by running their level procedure directly, so no level change
    // happens and no message box is recorded. NIVEAU is then set by hand to match the layout.
    explicit Scene(int level = 1)
    {
        vallider(68, 58);
        if (level > 1)
            runLevelProcedure(form, level);
        form.NIVEAU = static_cast<std::int16_t>(level);
    }
    /// One tick; true when the game ended in it.
    bool tickEnds()
    {
        // The tick comes first: the result tells whether the game is over after this move, so a
        // scene whose game has ended is not ticked again by these tests.
        tick();
        return ended();
    }
    // Counts over all 40 segments instead of stopping at the first hidden one, so a group lit in
    // the middle of a dark trail, such as Q5 to Q8, still counts as 4.
    int litSegments() const
    {
        int lit = 0;
        for (int i = 1; i <= 40; ++i)
            lit += form.Q(i).Visible ? 1 : 0;
        return lit;
    }
    /// Puts the bonus under the head and runs the eating test.
    void eat() { eatAt(form.tovrin.Left, form.tovrin.Top); }
    // Calls MANGER without a tick: the head does not move and no collision is tested. A bonus that
    // is eaten is placed elsewhere, so each further meal needs another call to put it back under
    // the head.
    void eatAt(int left, int top)
    {
        form.bonus.Left = left;
        form.bonus.Top = top;
        form.MANGER(form.bonus, form.tovrin, form.SCORE, form.NIVEAU);
    }
};

// Places are top-left corners in twips and a move is 100 of them. Headings are the digits of the
// steering keys: 8 up, 6 right, 2 down, 4 left.
struct MoveCase {
    const char* name;
    int left, top; // before the move
    std::int16_t heading;
    bool ends;
};

// The limits follow from the field's size, 7100 by 6100, less half of the 200-twip head: 7000 to
// the right and 6000 down. Landing exactly on a limit is allowed, so 6900 to 7000 goes on and 7000
// to 7100 ends. On the left and at the top the last allowed place is 100.
TEST(Contact, OnlyTheMoveBeyondAWallEndsTheGame)
{
    const MoveCase cases[] = {
        {"right: to L 7000", 6900, 3000, 6, false},
        {"right: to L 7100", 7000, 3000, 6, true},
        {"down: to T 6000", 1000, 5900, 2, false},
        {"down: to T 6100", 1000, 6000, 2, true},
        {"left: to L 100", 200, 3000, 4, false},
        {"left: to L 0", 100, 3000, 4, true},
        {"up: to T 100", 1000, 200, 8, false},
        {"up: to T 0", 1000, 100, 8, true},
        {"only the wall ahead: heading down along the right edge", 7000, 3000, 2, false},
        {"no heading: the head stays and no wall is tested", 2000, 2000, 0, false},
    };
    for (const MoveCase& c : cases) {
        // A fresh scene for each case, since a case may end its game.
        Scene scene;
        scene.headAt(c.left, c.top, c.heading);
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
    }
}

// The case at 7000 tells the two computations apart: against 6999.5 the head is beyond the wall,
// while a half truncated to 100 would give a limit of 7000 and let it live. The same holds for
// 6000 against 5999.5.
TEST(Contact, TheRightAndBottomLimitsAreTheFieldsSizeLessHalfTheHeadNotTruncated)
{
    // A head 201 twips square: half of it is 100.5, so the limits are 6999.5 and 5999.5.
    const MoveCase cases[] = {
        {"right: to L 6900", 6800, 3000, 6, false},
        {"right: to L 7000", 6900, 3000, 6, true},
        {"down: to T 5900", 1000, 5800, 2, false},
        {"down: to T 6000", 1000, 5900, 2, true},
    };
    for (const MoveCase& c : cases) {
        Scene scene;
        scene.form.tovrin.Width = 201;
        scene.form.tovrin.Height = 201;
        scene.headAt(c.left, c.top, c.heading);
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
    }
}

// The gate spans 3600 to 3800 and the head is 200 wide, so Left 3600 is the one place on the
// 100-twip grid that fits. The last case shows that the opening is in the top wall alone.
TEST(Contact, TheOpenGateLetsExactlyOneHeadWidthThrough)
{
    const struct {
        const char* name;
        int left, top; // before the move
        std::int16_t heading;
        bool open;
        bool ends;
    } cases[] = {
        {"open, in the gate", 3600, 100, 8, true, false},
        {"closed, in the gate", 3600, 100, 8, false, true},
        {"open, one step left", 3500, 100, 8, true, true},
        {"open, one step right", 3700, 100, 8, true, true},
        {"open, down through the bottom wall below the gate", 3600, 6000, 2, true, true},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.form.Line1.Visible = c.open;
        scene.headAt(c.left, c.top, c.heading);
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
        // Surviving is not enough: the head must have gone through the gate, which shows as level
        // 2. A game that ends must leave the level at 1.
        EXPECT_EQ(scene.form.NIVEAU, c.ends ? 1 : 2) << c.name;
    }
}

// Both ends of the gate are inclusive: a head from 3600 to 3800 fits a gate of exactly that span,
// but one twip less on either side (X1 3601 or X2 3799) kills it. The height is strict, so a head
// at T 0 does not pass a gate at Y1 0.
TEST(Contact, TheGateIsReadWhereItStandsAndTheHeadMustBeAboveIt)
{
    const struct {
        const char* name;
        int x1, y1, x2;
        bool ends;
    } cases[] = {
        {"a wider gate lets the head through off centre", 3500, 100, 3900, false},
        {"the head's left edge before X1", 3601, 100, 3800, true},
        {"the head's right edge past X2", 3600, 100, 3799, true},
        {"a gate at Y1 0: the head at T 0 is not above it", 3600, 0, 3800, true},
    };
    for (const auto& c : cases) {
        Scene scene;
        game::Form1& form = scene.form;
        form.Line1.Visible = true;
        form.Line1.X1 = c.x1;
        form.Line1.Y1 = c.y1;
        form.Line1.X2 = c.x2;
        // The wide gate's head starts at 3500 and covers 3500 to 3700, left of the gate's middle
        // at 3700. The other cases keep the head at 3600 and vary the gate around it.
        scene.headAt(c.x1 == 3500 ? 3500 : 3600, 100, 8);
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
    }
}

// The head's centre is its corner plus 100 each way. At Left 2700 it is on 2800, the bar's left
// edge, and that counts as a hit; at 2600 it is on 2700 and misses. Edges belong to the bar,
// unlike the trail test below, where the head's edges do not count.
TEST(Contact, AnObstacleCatchesTheHeadsCentreOnItsEdges)
{
    // obs1 at level 2: Left 2800, Top 2000, Width 100, Height 2000. The head moves down onto (left, top).
    const MoveCase cases[] = {
        {"centre on the left edge", 2700, 3000, 2, true}, {"centre on the right edge", 2800, 3000, 2, true},
        {"one step left of it", 2600, 3000, 2, false},    {"one step right of it", 2900, 3000, 2, false},
        {"centre on the top edge", 2700, 1900, 2, true},  {"centre on the bottom edge", 2700, 3900, 2, true},
        {"one step above it", 2700, 1800, 2, false},      {"one step below it", 2700, 4000, 2, false},
    };
    for (const MoveCase& c : cases) {
        Scene scene(2);
        // Here the table holds the place after the move, so the head starts one step higher. In
        // the last case it starts with its centre on the bottom edge, at 4000, and lives: the
        // place it moves to is what is tested, not the one it leaves.
        scene.headAt(c.left, c.top - 100, c.heading);
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
    }
}

TEST(Contact, EachOfTheSixteenBarsCatchesTheHeadAtItsCorners)
{
    // Level 10 is used because its table places all sixteen bars. The table counts from 0 and the
    // form's obs from 1, hence the i - 1 below.
    const game::Bars& bars = game::barsOf(10);
    for (int i = 1; i <= 16; ++i) {
        const game::Rect& bar = bars[static_cast<std::size_t>(i - 1)];
        // The head moves down so that its centre lands on the bar's top-left, then its bottom-right corner.
        for (const auto& [x, y] : {std::pair{bar.Left, bar.Top}, {bar.Left + bar.Width, bar.Top + bar.Height}}) {
            Scene scene(10);
            // The start is the corner less half the head (100) on both axes and less one more step
            // of 100 downwards, so the tick brings the centre to exactly (x, y).
            scene.headAt(x - 100, y - 200, 2);
            EXPECT_TRUE(scene.tickEnds()) << "obs" << i << " at " << x << ", " << y;
        }
    }
}

// Q1 and Q2 are exempt even when lit and right under the head, so the segments just behind the
// head cannot end the game. From Q3 on, being lit decides.
TEST(Contact, ALitSegmentFromQ3OnEndsTheGameHiddenOnesAndQ1Q2NeverDo)
{
    const struct {
        int segment;
        bool lit;
        bool ends;
    } cases[] = {{1, true, false}, {2, true, false},  {3, true, true},
                 {40, true, true}, {3, false, false}, {40, false, false}};
    for (const auto& c : cases) {
        Scene scene;
        scene.headAt(2000, 2000, 6); // moves to 2100, 2000: centre 2200, 2100
        game::Form1& form = scene.form;
        // A 100-square segment here has its centre at 2200, 2100, exactly the head's centre after
        // the move. It stays there during the tick, because no segment moves at the first tick of
        // a game.
        form.Q(c.segment).Left = 2150;
        form.Q(c.segment).Top = 2050;
        form.Q(c.segment).Visible = c.lit;
        EXPECT_EQ(scene.tickEnds(), c.ends) << "Q" << c.segment << (c.lit ? " lit" : " hidden");
    }
}

// After the move the head covers 2100 to 2300 across and 2000 to 2200 down. A segment at Left 2050
// has its centre on 2100, the edge, and is harmless; at 2051 the centre is on 2101 and ends the
// game. Being strict lets the head run alongside its own trail one step away, where the centres
// lie on the edge.
TEST(Contact, ATrailHitNeedsTheSegmentsCentreStrictlyInsideTheHead)
{
    // The head moves to 2100, 2000 (200 square); a 100-square segment placed by its top-left corner.
    const struct {
        const char* name;
        int left, top;
        bool ends;
    } cases[] = {
        {"centre on the head's left edge", 2050, 2050, false},
        {"centre on the head's right edge", 2250, 2050, false},
        {"centre on the head's top edge", 2150, 1950, false},
        {"centre on the head's bottom edge", 2150, 2150, false},
        {"centre a twip inside the left edge", 2051, 2050, true},
        {"centre a twip inside the right edge", 2249, 2050, true},
        {"centre a twip inside the top edge", 2150, 1951, true},
        {"centre a twip inside the bottom edge", 2150, 2149, true},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.headAt(2000, 2000, 6);
        scene.form.Q(3).Left = c.left;
        scene.form.Q(3).Top = c.top;
        scene.form.Q(3).Visible = true;
        EXPECT_EQ(scene.tickEnds(), c.ends) << c.name;
    }
}

TEST(Contact, ASmallSquareRunsIntoQ4OnlyWhenItIsLit)
{
    for (const bool lit : {true, false}) {
        Scene scene;
        // Five ticks take the head from 1000 to 1500 and give the first four segments moves to
        // repeat, so they follow the head round the square.
        scene.ticks(5);
        for (int i = 1; i <= 4; ++i)
            scene.form.Q(i).Visible = lit;
        bool ended = false;
        // One key per tick, as the key gate takes no second one. The head goes to (1500, 2900),
        // (1600, 2900), (1600, 3000) and back to (1500, 3000), where it was four ticks before and
        // where Q4's centre now is.
        for (const char key : {'8', '6', '2', '4'}) {
            scene.key(key);
            ended = scene.tickEnds();
            if (ended)
                break;
        }
        EXPECT_EQ(ended, lit);
        // The place is the same lit or hidden, which shows that a lit trail ends the game at the
        // fourth move and not earlier.
        EXPECT_EQ(scene.form.tovrin.Left, 1500);
        EXPECT_EQ(scene.form.tovrin.Top, 3000);
    }
}

// The name goes into the last message just as typed, markup and trailing space included, and an
// empty answer leaves the message ending in a space.
TEST(Contact, TheEndHidesTheTrailAsksTheNameShowsTheTotalAndNothingRunsAfter)
{
    const struct {
        std::deque<std::string> names;
        const char* line;
    } cases[] = {
        {{"Ana"}, "msg:votre score est de 130 Ana"},
        {{""}, "msg:votre score est de 130 "},
        {{"<b>Ana</b> & Tom "}, "msg:votre score est de 130 <b>Ana</b> & Tom "},
    };
    for (const auto& c : cases) {
        Scene scene;
        game::Form1& form = scene.form;
        form.SCORETOTAL = 130;
        for (int i = 1; i <= 40; ++i)
            form.Q(i).Visible = true;
        scene.toolkit.names = c.names;
        // The wall is what kills: the next move goes to T 0 with the gate closed, while the lit
        // trail is still far away at the start.
        scene.headAt(1000, 100, 8);
        form.bonus.Left = 1000; // waiting where the head dies: it must not be eaten
        form.bonus.Top = 0;
        EXPECT_TRUE(scene.tickEnds());
        EXPECT_TRUE(scene.toolkit.ended);
        EXPECT_EQ(scene.toolkit.boxes, (Boxes{"msg:vous avez perdu", "input:Entrez votre nom", c.line}));
        EXPECT_EQ(scene.litSegments(), 0);
        EXPECT_EQ(form.TOUCHELIBRE, game::falseFlag) << "the gate does not reopen after the end";
        EXPECT_EQ(form.SCORETOTAL, 130) << "the bonus is not eaten after the end";
    }
}

// The first four places are one step off along a single axis, so a match in Left or in Top alone
// must not be enough.
TEST(Manger, OnlyExactlyEqualPlacesEat)
{
    Scene scene;
    scene.headAt(2000, 2000, 6);
    scene.eatAt(2000, 2100);
    scene.eatAt(2000, 1900);
    scene.eatAt(2100, 2000);
    scene.eatAt(1900, 2000);
    EXPECT_EQ(scene.form.SCORE, 0);
    scene.eatAt(2000, 2000);
    EXPECT_EQ(scene.form.SCORE, 10);
}

TEST(Manger, FirstBonusOfLevelOneScoresAndLightsFourSegments)
{
    Scene scene;
    scene.headAt(2000, 2000, 6);
    // Fixes where the next bonus goes once this one is eaten. A cell becomes twips as 200 + 100 *
    // cell, so 40 gives the Left of 4200 checked below.
    scene.toolkit.queueCell(40, 40);
    scene.eat();
    const game::Form1& form = scene.form;
    EXPECT_EQ(form.SCORE, 10);
    EXPECT_EQ(form.SCORETOTAL, 10);
    EXPECT_EQ(form.lblscore.Caption, "10");
    EXPECT_EQ(form.Lblscoretot.Caption, "10");
    EXPECT_EQ(scene.litSegments(), 4);
    EXPECT_TRUE(form.Q(4).Visible);
    EXPECT_FALSE(form.Q(5).Visible);
    EXPECT_EQ(form.BONUSX, 40);
    EXPECT_EQ(form.bonus.Left, 4200);
}

// Each level up to 10 needs enough bonuses to light all 40 segments: 10 of 4, 20 of 2 or 40 of 1.
// Level 11 lights none, so its trail is never complete and the bonus keeps coming back.
TEST(Manger, EachLevelGrowsTheTrailByItsOwnTable)
{
    const struct {
        int level;
        int perBonus; // segments lit by each bonus; 0: the trail never grows
        int bonuses;  // eaten in the test
    } cases[] = {{1, 4, 10}, {8, 4, 10}, {9, 2, 20}, {10, 1, 40}, {11, 0, 60}};
    for (const auto& c : cases) {
        // There is no layout for level 11, so it borrows level 10's and NIVEAU is raised
        // afterwards.
        Scene scene(std::min(c.level, 10));
        game::Form1& form = scene.form;
        form.NIVEAU = static_cast<std::int16_t>(c.level);
        // A total that differs from the level score shows that each of the two is raised on its
        // own.
        form.SCORETOTAL = 500;
        scene.headAt(2000, 2000, 6);
        for (int n = 1; n <= c.bonuses; ++n) {
            scene.eat();
            ASSERT_EQ(form.SCORE, 10 * n) << "level " << c.level;
            ASSERT_EQ(form.SCORETOTAL, 500 + 10 * n);
            ASSERT_EQ(scene.litSegments(), c.perBonus * n) << "level " << c.level << " bonus " << n;
            for (int i = 1; i <= c.perBonus * n; ++i)
                ASSERT_TRUE(form.Q(i).Visible) << "segments light in ascending order";
            // The bonus that lights Q40 also opens the gate and parks the bonus, all in the same
            // call; neither may happen one bonus earlier.
            const bool complete = c.perBonus * n == 40;
            ASSERT_EQ(form.Line1.Visible, complete) << "level " << c.level << " bonus " << n;
            ASSERT_EQ(form.bonus.Left == game::bonusOutOfReach, complete) << "level " << c.level << " bonus " << n;
        }
        if (c.perBonus == 0)
            continue;
        // Complete: the bonus is parked out of reach, its Top kept, and scores no more.
        EXPECT_EQ(form.bonus.Left, game::bonusOutOfReach);
        EXPECT_EQ(form.bonus.Top, 2000);
        // Two attempts: first with the bonus where it was parked, then with it forced back under
        // the head. The second must not score either, and must park the bonus again.
        form.MANGER(form.bonus, form.tovrin, form.SCORE, form.NIVEAU);
        scene.eat();
        EXPECT_EQ(form.SCORE, 10 * c.bonuses) << "no score once the trail is complete";
        EXPECT_EQ(form.bonus.Left, game::bonusOutOfReach);
    }
}

// Another ten on 32760 would make 32770, above the 16-bit limit of 32767. The scores stop
// separately: the first bonus brings SCORE to its end, the second raises the total alone, and the
// third changes neither.
TEST(Manger, ScoresStopAtTheLargest16BitMultipleOfTenInsteadOfWrapping)
{
    Scene scene;
    game::Form1& form = scene.form;
    form.NIVEAU = 11;
    form.SCORE = 32750;
    form.SCORETOTAL = 32740;
    scene.headAt(2000, 2000, 6);
    scene.eat();
    EXPECT_EQ(form.SCORE, 32760);
    EXPECT_EQ(form.SCORETOTAL, 32750);
    scene.eat();
    scene.eat();
    EXPECT_EQ(form.SCORE, 32760);
    EXPECT_EQ(form.SCORETOTAL, 32760);
    EXPECT_EQ(form.lblscore.Caption, "32760");
    EXPECT_EQ(form.Lblscoretot.Caption, "32760");
}

// The sum is tested, not rounded down to fit: 32757 reaches 32767 exactly, but 32758 would give
// 32768 and so stays as it is instead of rising to 32767. Level 11 keeps the lighting of segments
// out of the test.
TEST(Manger, ABonusAddsTenWheneverTheSumFitsIn16BitsAndNothingOtherwise)
{
    const struct {
        std::int16_t before, after;
    } cases[] = {{32750, 32760}, {32757, 32767}, {32758, 32758}, {32767, 32767}, {-20, -10}};
    for (const auto& c : cases) {
        Scene scene;
        game::Form1& form = scene.form;
        form.NIVEAU = 11;
        form.SCORE = c.before;
        form.SCORETOTAL = c.before;
        scene.headAt(2000, 2000, 6);
        scene.eat();
        EXPECT_EQ(form.SCORE, c.after) << c.before;
        EXPECT_EQ(form.SCORETOTAL, c.after) << c.before;
    }
}

// The group follows from the score after the bonus, not from what is already lit. At level 1 a
// score of 10 becomes 20, the second group of four, so Q5 to Q8 light while Q1 to Q4 stay dark.
TEST(Manger, EachScoreLightsItsOwnGroupAlone)
{
    const struct {
        int level;
        std::int16_t before; // the level score before the bonus, with nothing lit
        int first, last;     // the segments it lights
    } cases[] = {{1, 10, 5, 8}, {1, 90, 37, 40}, {9, 10, 3, 4}, {10, 10, 2, 2}, {10, 390, 40, 40}};
    for (const auto& c : cases) {
        Scene scene(c.level);
        scene.form.SCORE = c.before;
        scene.headAt(2000, 2000, 6);
        scene.eat();
        for (int i = 1; i <= 40; ++i)
            EXPECT_EQ(scene.form.Q(i).Visible, c.first <= i && i <= c.last)
                << "level " << c.level << ", score " << c.before << ": Q" << i;
    }
}

// Scores between two values (5 becomes 15), at or below zero (-10 becomes 0) and past the last one
// (100 becomes 110) light nothing, and the gate stays closed.
TEST(Manger, OnlyTheScoresOfTheLevelsTableLightSegments)
{
    // The score after the bonus must equal 10, 20, ... up to the level's last value: no threshold.
    const struct {
        int level;
        std::int16_t before; // the level score before the bonus
    } cases[] = {{1, 5}, {1, -10}, {1, -20}, {1, 100}, {8, 105}, {9, 200}, {9, 3}, {10, 400}, {10, -10}, {10, 13}};
    for (const auto& c : cases) {
        Scene scene(c.level);
        game::Form1& form = scene.form;
        form.SCORE = c.before;
        scene.headAt(2000, 2000, 6);
        scene.eat();
        EXPECT_EQ(scene.litSegments(), 0) << "level " << c.level << ", score " << c.before;
        EXPECT_FALSE(form.Line1.Visible) << "level " << c.level << ", score " << c.before;
    }
}

// Each value is first set to something other than what the level change restores; otherwise a
// reset that was left out would pass unnoticed.
TEST(LevelChange, LeavingLevelOneThroughTheGate)
{
    Scene scene;
    game::Form1& form = scene.form;
    form.SCORE = 100;
    form.SCORETOTAL = 100;
    form.Lblscoretot.Caption = "100";
    for (int i = 1; i <= 40; ++i)
        form.Q(i).Visible = true;
    form.Line1.Visible = true;
    form.Left = 0; // the player moved the window
    form.Width = 5000;
    // Everything a level change puts back, moved away (the gate stays around the head, the top wall where it is).
    form.carre.Left = 50;
    form.carre.Width = 7000;
    form.carre.Height = 6000;
    // The gate is widened to 3500 to 3900, so the head from 3600 to 3800 still fits and the tick
    // is a level change instead of a collision.
    form.Line1.X1 = 3500;
    form.Line1.Y1 = 150;
    form.Line1.X2 = 3900;
    form.Line1.Y2 = 0;
    for (game::Label* label : {&form.Label1, &form.lblscore, &form.Label2, &form.Lblscoretot})
        label->Left = 0;
    form.VIT = 50;
    for (int i = 1; i <= 40; ++i)
        form.dir[i] = 4; // the trail moves in this tick too, and the history must be cleared to its end
    // This cell is for the bonus that the new level lays out; BONUSX and BONUSY are compared with
    // it at the end.
    scene.toolkit.queueCell(30, 5);
    scene.headAt(3600, 50, 8);
    EXPECT_FALSE(scene.tickEnds());

    EXPECT_EQ(scene.toolkit.boxes, (Boxes{"msg:niveau suivant"}));
    EXPECT_EQ(form.NIVEAU, 2);
    EXPECT_EQ(form.Caption, "Bramlo niveau 2");
    EXPECT_EQ(form.obs(1).Left, 2800);
    EXPECT_EQ(form.obs(1).Width, 100);
    EXPECT_EQ(form.obs(2).Left, 4800);
    EXPECT_EQ(form.bonus.Caption, "§");
    EXPECT_EQ(form.lblscore.Caption, "0");
    // The level score starts over while the total is carried along.
    EXPECT_EQ(form.SCORE, 0);
    EXPECT_EQ(form.SCORETOTAL, 100);
    EXPECT_EQ(form.Lblscoretot.Caption, "100");
    EXPECT_EQ(form.Left, 1500);
    EXPECT_EQ(form.Top, 1500);
    EXPECT_EQ(form.Width, 9000);
    EXPECT_EQ(form.Height, 6800);
    EXPECT_EQ(form.carre.Left, 100);
    EXPECT_EQ(form.carre.Top, 100);
    EXPECT_EQ(form.carre.Width, 7100);
    EXPECT_EQ(form.carre.Height, 6100);
    EXPECT_EQ(form.tovrin.Left, 1000);
    EXPECT_EQ(form.tovrin.Top, 3000);
    EXPECT_EQ(form.tovrin.Width, 200);
    EXPECT_EQ(form.tovrin.Height, 200);
    EXPECT_EQ(form.VIT, 100);
    EXPECT_EQ(form.Line1.X1, 3600);
    EXPECT_EQ(form.Line1.Y1, 100);
    EXPECT_EQ(form.Line1.X2, 3800);
    EXPECT_EQ(form.Line1.Y2, 100);
    for (const game::Label* label : {&form.Label1, &form.lblscore, &form.Label2, &form.Lblscoretot})
        EXPECT_EQ(label->Left, 7300);
    EXPECT_EQ(scene.litSegments(), 0);
    EXPECT_FALSE(form.Line1.Visible);
    for (int i = 1; i <= 40; ++i) {
        // Every segment waits under the head's start: 1050 + 50 and 1000 + 100 both put the centre
        // at 1100.
        EXPECT_EQ(form.Q(i).Left, 1050);
        EXPECT_EQ(form.Q(i).Top, 3050);
        EXPECT_EQ(form.Q(i).Width, 100);
        EXPECT_EQ(form.Q(i).Height, 100);
        EXPECT_EQ(form.dir[i], 0);
    }
    EXPECT_EQ(form.DIRECTION, 8) << "the heading is kept";
    EXPECT_EQ(form.TOUCHELIBRE, game::trueFlag) << "the tick went on after the level change";
    EXPECT_EQ(form.BONUSX, 30);
    EXPECT_EQ(form.BONUSY, 5);

    // The first tick of level 2 moves the head up from its start.
    EXPECT_FALSE(scene.tickEnds());
    EXPECT_EQ(form.tovrin.Top, 2900);
}

TEST(LevelChange, TheFirstBonusOnTheStartCellIsEatenInTheSameTick)
{
    Scene scene;
    game::Form1& form = scene.form;
    form.SCORETOTAL = 100;
    form.Line1.Visible = true;
    // The order of the two cells matters: the level change takes the first for the new level's
    // bonus, and eating that one takes the second for its replacement.
    scene.toolkit.queueCell(8, 28); // Left 1000, Top 3000: the head's start
    scene.toolkit.queueCell(50, 50);
    scene.headAt(3600, 100, 8);
    EXPECT_FALSE(scene.tickEnds());
    EXPECT_EQ(form.NIVEAU, 2);
    // Eating comes after the level change within the tick, so these ten points belong to level 2:
    // the level score was cleared before them and the total goes from 100 to 110.
    EXPECT_EQ(form.SCORE, 10);
    EXPECT_EQ(form.SCORETOTAL, 110);
    EXPECT_EQ(form.lblscore.Caption, "10");
    EXPECT_EQ(form.Lblscoretot.Caption, "110");
    EXPECT_EQ(scene.litSegments(), 4);
    EXPECT_EQ(form.BONUSX, 50);
}

TEST(LevelChange, LevelNineKeepsTheGlyphOfLevelEight)
{
    Scene scene(8);
    // Called directly, without a gate or a tick. The bar's place checked below shows that level 9
    // was laid out, even though the bonus keeps its glyph.
    scene.form.NIVEAUSUIVANT(scene.form.dir);
    EXPECT_EQ(scene.form.NIVEAU, 9);
    EXPECT_EQ(scene.form.bonus.Caption, "¤");
    EXPECT_EQ(scene.form.obs(13).Left, 1600);
}

// Level 2's bar at 2800 and the "?" serve as markers: if they survive, no layout ran. A layout as
// level 1 moves the bar to 0 and sets "Ø". Going from 10 to 11 is the one step here that adds the
// victory boxes, ahead of the usual message.
TEST(LevelChange, OnlyANewLevelFromOneToTenIsLaidOut)
{
    const Boxes next{"msg:niveau suivant"};
    const Boxes victory{"msg:Vous avez gagné", "input:Entrez votre nom", "msg:votre score est de 0 ",
                        "msg:niveau suivant"};
    const struct {
        std::int16_t from;
        bool laidOut; // as level 1
        const Boxes& boxes;
    } cases[] = {{0, true, next}, {-1, false, next}, {10, false, victory}, {11, false, next}};
    for (const auto& c : cases) {
        Scene scene(2);
        game::Form1& form = scene.form;
        form.NIVEAU = c.from;
        form.bonus.Caption = "?";
        form.NIVEAUSUIVANT(form.dir);
        EXPECT_EQ(form.NIVEAU, c.from + 1);
        EXPECT_EQ(scene.toolkit.boxes, c.boxes) << "from " << c.from;
        EXPECT_EQ(form.obs(1).Left, c.laidOut ? 0 : 2800) << "from " << c.from;
        EXPECT_EQ(form.bonus.Caption, c.laidOut ? "Ø" : "?") << "from " << c.from;
    }
}

TEST(LevelChange, FinishingLevelTenIsTheVictoryAndPlayGoesOnAtLevelEleven)
{
    Scene scene(10);
    game::Form1& form = scene.form;
    form.SCORETOTAL = 1400;
    // Opening the gate by hand spares the test the 40 bonuses that level 10 takes.
    form.Line1.Visible = true;
    scene.toolkit.names = {"Zoé"};
    scene.headAt(3600, 100, 8);
    EXPECT_FALSE(scene.tickEnds());
    EXPECT_EQ(scene.toolkit.boxes, (Boxes{"msg:Vous avez gagné", "input:Entrez votre nom",
                                          "msg:votre score est de 1400 Zoé", "msg:niveau suivant"}));
    EXPECT_EQ(form.NIVEAU, 11);
    EXPECT_EQ(form.Caption, "Bramlo niveau 11");
    EXPECT_EQ(form.bonus.Caption, "¤");
    EXPECT_EQ(form.obs(16).Left, 1600) << "level 10's bars stay";
    EXPECT_EQ(form.obs(10).Left, 4900);

    // At level 11 a bonus scores and is replaced, but nothing lights.
    scene.toolkit.boxes.clear();
    EXPECT_FALSE(scene.tickEnds());
    scene.eat();
    EXPECT_EQ(form.SCORE, 10);
    EXPECT_EQ(form.SCORETOTAL, 1410);
    EXPECT_EQ(scene.litSegments(), 0);
    EXPECT_TRUE(scene.toolkit.boxes.empty());
}

} // namespace
