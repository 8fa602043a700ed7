// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window as created, and as the Load event leaves it.

#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace testing_support;

namespace {

// Checks the game window's state at fixed moments: just constructed, in the middle of loading,
// after loading, and after a direct call to the reset routine. Each test builds its own toolkit
// and window, so no state passes from one test to the next. The tests that load the game queue the
// bonus cell beforehand, which makes the first bonus land at a known place. Positions and sizes
// are in twips and go through one helper that takes left, top, width, height and names the object
// in a failure.
void expectBox(const game::Rect& o, int left, int top, int width, int height, const char* what)
{
    EXPECT_EQ(o.Left, left) << what;
    EXPECT_EQ(o.Top, top) << what;
    EXPECT_EQ(o.Width, width) << what;
    EXPECT_EQ(o.Height, height) << what;
}

TEST(World, CreatedWithTheInitialValuesAndTheStateAtZero)
{
    // The window is built on the toolkit, so the toolkit is declared first and, as locals are
    // destroyed in reverse order, outlives it. Form_Load is not called here, which keeps the
    // values as construction leaves them.
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    EXPECT_EQ(form.Caption, "Bramlo niveau 1");
    expectBox(form, 1170, 1860, 7980, 7125, "window");
    expectBox(form.carre, 240, 240, 6375, 5655, "carre");
    // An empty optional means no fill at all, which differs from a black one such as the bars
    // have.
    EXPECT_FALSE(form.carre.fill.has_value());
    expectBox(form.tovrin, 1080, 1995, 195, 195, "tovrin");
    EXPECT_EQ(form.tovrin.kind, game::Shape::Kind::Circle);
    EXPECT_EQ(form.tovrin.fill, (game::Rgb{128, 255, 128}));
    EXPECT_EQ(form.tovrin.outline, (game::Rgb{64, 0, 64}));
    expectBox(form.bonus, 1440, 6480, 180, 195, "bonus");
    EXPECT_EQ(form.bonus.Caption, "#");
    EXPECT_EQ(form.carre.outline, (game::Rgb{0, 0, 0}));
    EXPECT_EQ(form.bonus.align, game::Label::Align::Center);
    EXPECT_FALSE(form.bonus.back.has_value());
    EXPECT_FALSE(form.bonus.fore.has_value());
    EXPECT_EQ(form.Line1.X1, 5760);
    EXPECT_EQ(form.Line1.Y1, 5040);
    EXPECT_EQ(form.Line1.X2, 5760);
    EXPECT_EQ(form.Line1.Y2, 5520);
    EXPECT_EQ(form.Line1.colour, (game::Rgb{192, 192, 192})) << "the gate is light grey";

    // The trail as created, parked at once by the Load event: a ring of steps of
    // 240 twips round a box of the grid from 360 to 4200 across and to 2040 down,
    // open on the bottom row between Q1 and Q40.
    expectBox(form.Q(1), 840, 2040, 135, 135, "Q1");
    // From Q1 the ring takes 2 steps left (840 to 360) and 7 up (2040 to 360), 9 in total, hence
    // Q10. Then 16 steps across reach Q26, 7 down reach Q33, and 7 back left reach Q40 at 4200 -
    // 1680 = 2520.
    expectBox(form.Q(10), 360, 360, 135, 135, "Q10, the top-left corner");
    expectBox(form.Q(26), 4200, 360, 135, 135, "Q26, the top-right corner");
    expectBox(form.Q(33), 4200, 2040, 135, 135, "Q33, the bottom-right corner");
    expectBox(form.Q(40), 2520, 2040, 135, 135, "Q40");
    for (int i = 1; i <= 40; ++i) {
        const game::Shape& q = form.Q(i);
        const std::string name = "Q" + std::to_string(i);
        EXPECT_EQ(q.Width, 135) << name;
        EXPECT_EQ(q.Height, 135) << name;
        EXPECT_EQ(q.kind, game::Shape::Kind::Rectangle) << name;
        EXPECT_FALSE(q.outline.has_value()) << name;
        EXPECT_TRUE(q.Left >= 360 && q.Left <= 4200 && (q.Left - 360) % 240 == 0) << name;
        // The line before puts Left on the 240 grid within the box; this one demands that the
        // segment also touch one of the four sides.
        EXPECT_TRUE(q.Top == 360 || q.Top == 2040 || q.Left == 360 || q.Left == 4200) << name << " is off the ring";
        if (i > 1) {
            const game::Shape& before = form.Q(i - 1);
            // The sum of both distances must be exactly one step, so neighbours can neither
            // coincide nor sit diagonally (that would give 480). Q1 has no predecessor and is
            // skipped.
            EXPECT_EQ(std::abs(q.Left - before.Left) + std::abs(q.Top - before.Top), 240) << name;
        }
    }

    // Each segment's place and colour, and each bar's, entry by entry: tables_test.cpp.

    // The bars as created, replaced by level 1's layout at load: black, 135 twips
    // thick, each inside the field as created.
    expectBox(form.obs(1), 2040, 1920, 135, 1815, "obs1");
    expectBox(form.obs(16), 1320, 3840, 135, 1215, "obs16");
    for (int i = 1; i <= 16; ++i) {
        const game::Shape& bar = form.obs(i);
        const std::string name = "obs" + std::to_string(i);
        EXPECT_EQ(bar.fill, (game::Rgb{0, 0, 0})) << name;
        // Comparing the two tests with != acts as an exclusive or: exactly one side measures 135,
        // so a 135 by 135 square would fail as well.
        EXPECT_TRUE((bar.Width == 135) != (bar.Height == 135)) << name << " is not a bar 135 twips thick";
        // The field as created spans 240 to 6615 across and 240 to 5895 down, edges included. For
        // example, obs16 ends at 3840 + 1215 = 5055.
        EXPECT_TRUE(bar.Left >= form.carre.Left && bar.Left + bar.Width <= form.carre.Left + form.carre.Width &&
                    bar.Top >= form.carre.Top && bar.Top + bar.Height <= form.carre.Top + form.carre.Height)
            << name << " is outside the field";
    }

    // The score labels: their places, texts, fonts and the score look.
    const struct {
        // A reference, so the table reads the form's own labels and must not outlive the form.
        const game::Label& label;
        int left, top, width;
        const char* caption;
        const char* font; // the first family asked for; none for the window's own
        double points;
    } labels[] = {
        {form.Label1, 6600, 240, 1335, "Score Niveau", "MS Sans Serif", 9.75},
        {form.lblscore, 6720, 720, 975, "0", "SAS Monospace Bold", 9.75},
        {form.Label2, 6600, 1800, 1455, "Score Total", nullptr, 0},
        {form.Lblscoretot, 6840, 2280, 975, "0", nullptr, 0},
    };
    for (const auto& l : labels) {
        expectBox(l.label, l.left, l.top, l.width, 255, l.caption);
        EXPECT_EQ(l.label.Caption, l.caption);
        EXPECT_EQ(l.label.back, (game::Rgb{128, 128, 128})) << l.caption;
        EXPECT_EQ(l.label.fore, (game::Rgb{128, 255, 255})) << l.caption;
        EXPECT_EQ(l.label.align, game::Label::Align::Left) << l.caption;
        EXPECT_EQ(l.label.font.pointSize, l.points) << l.caption;
        // A null font in the table stands for an empty family list, so the first family is read
        // just for the labels that name one.
        if (l.font)
            EXPECT_EQ(l.label.font.families.at(0), l.font) << l.caption;
        else
            EXPECT_TRUE(l.label.font.families.empty()) << l.caption;
    }
    EXPECT_TRUE(form.lblscore.font.monospace);
    EXPECT_FALSE(form.Label1.font.monospace);
    EXPECT_EQ(form.Timer1.Interval, 100);

    // Only the gate starts hidden.
    EXPECT_FALSE(form.Line1.Visible);
    int visible = 0;
    // The lambda is generic because the visited objects differ in type; it needs nothing from them
    // but Visible.
    form.forEachObjectBottomUp([&](const auto& object) { visible += object.Visible ? 1 : 0; });
    // The sum is 63: carre, tovrin and bonus, four labels, 40 segments and 16 bars. Line1 is
    // hidden and adds nothing.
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

TEST(World, LoadSeedsChanceAfterLevelOneIsLaidOutAndBeforeTheBonusIsPlaced)
{
    // The desktop looks at the window when the game seeds its chance.
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    bool looked = false;
    // Runs inside Form_Load, at the moment of seeding. The flag matters because the checks in here
    // would pass unnoticed if the callback were never called.
    toolkit.atRandomize = [&] {
        looked = true;
        // Left has gone from 1440 to 1 and the height from 195 to 180, while Top still holds the
        // 6480 it was created with.
        expectBox(form.bonus, 1, 6480, 180, 180, "bonus as start-up leaves it");
        EXPECT_EQ(form.BONUSX, 0) << "no bonus drawn yet";
        EXPECT_EQ(toolkit.draws, 0);
        EXPECT_EQ(form.NIVEAU, 1);
        // The lower-case b tells this caption from the one set at construction, which starts with
        // a capital.
        EXPECT_EQ(form.Caption, "bramlo niveau 1") << "level 1 is laid out";
        EXPECT_EQ(form.bonus.Caption, "Ø");
    };
    // Must come before Form_Load, which draws the first bonus cell.
    toolkit.queueCell(12, 34);
    form.Form_Load();
    EXPECT_TRUE(looked);
    EXPECT_EQ(form.BONUSX, 12);
}

TEST(World, InitialisationSetsWhatItListsAndNothingElse)
{
    HostedGame game;
    game.vallider(60, 50);
    game::Form1& form = game.form;
    // Moves the head off its start, so that finding it back at 1000, 3000 later proves the reset.
    game.ticks(3);
    // The values set from here on differ from what the reset writes, so a field it skips or
    // wrongly touches shows up.
    form.SCORE = 30;
    form.SCORETOTAL = 130;
    form.NIVEAU = 4;
    form.DIRECTION = 8;
    form.VIT = 7;
    form.TOUCHELIBRE = game::trueFlag;
    form.Caption = "Bramlo niveau 4";
    form.lblscore.Caption = "30";
    form.Lblscoretot.Caption = "130";
    form.Line1.Visible = true;
    form.obs(1).Left = 2800;
    // The arguments are the form's own members, and the checks read those same members back: VIT
    // goes from 7 to 100, DIRECTION from 8 to 6 and SCORE from 30 to 0.
    form.INITIALISATION(form.VIT, form.carre, form.tovrin, form.DIRECTION, form.SCORE);

    EXPECT_EQ(form.VIT, 100);
    EXPECT_EQ(form.DIRECTION, 6);
    EXPECT_EQ(form.SCORE, 0);
    expectBox(form.tovrin, 1000, 3000, 200, 200, "tovrin");
    // Untouched:
    EXPECT_EQ(form.SCORETOTAL, 130);
    EXPECT_EQ(form.NIVEAU, 4);
    EXPECT_EQ(form.TOUCHELIBRE, game::trueFlag);
    // The trail's headings survive the reset, although DIRECTION stood at 8 just before it.
    EXPECT_EQ(form.dir[1], 6);
    EXPECT_EQ(form.dir[3], 6);
    EXPECT_EQ(form.Caption, "Bramlo niveau 4");
    EXPECT_EQ(form.lblscore.Caption, "30");
    EXPECT_EQ(form.Lblscoretot.Caption, "130");
    EXPECT_TRUE(form.Line1.Visible);
    EXPECT_EQ(form.obs(1).Left, 2800);
}

TEST(World, PlaceSetsHeightLeftTopWidthInThatOrderOfArguments)
{
    game::Rect r;
    // The four numbers all differ, so swapping any two arguments fails a check. Height comes first
    // here but last in expectBox.
    game::PLACE(r, 6100, 100, 200, 7100);
    expectBox(r, 100, 200, 7100, 6100, "placed");
}

TEST(World, LoadSetsUpLevelOneAndTheFirstBonus)
{
    HostedGame game;
    game.vallider(12, 34);
    game::Form1& form = game.form;

    expectBox(form, 1500, 1500, 9000, 6800, "window");
    expectBox(form.carre, 100, 100, 7100, 6100, "carre");
    expectBox(form.tovrin, 1000, 3000, 200, 200, "tovrin");
    for (int i = 1; i <= 40; ++i) {
        // The 40 segments lie hidden on one spot, centred in the head: 1000 + 50 across and 3000 +
        // 50 down, 100 wide inside 200.
        expectBox(form.Q(i), 1050, 3050, 100, 100, "segment");
        EXPECT_FALSE(form.Q(i).Visible);
    }
    // The gate lies along the field's top edge, at 100, and is 200 long, as wide as the head.
    EXPECT_EQ(form.Line1.X1, 3600);
    EXPECT_EQ(form.Line1.Y1, 100);
    EXPECT_EQ(form.Line1.X2, 3800);
    EXPECT_EQ(form.Line1.Y2, 100);
    EXPECT_FALSE(form.Line1.Visible);
    int top = 0;
    // The order of this list is part of the check: each label must sit strictly lower than the one
    // before. Their shared Left of 7300 is 100 to the right of the field's edge at 100 + 7100.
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
    // Both coordinates fit 200 + 100 times the cell: column 12 gives 1400 and row 34 gives 3600.
    EXPECT_EQ(form.bonus.Left, 1400);
    EXPECT_EQ(form.bonus.Top, 3600);
    EXPECT_EQ(game.toolkit.randomizes, 1);

    EXPECT_EQ(form.NIVEAU, 1);
    EXPECT_EQ(form.VIT, 100);
    EXPECT_EQ(form.DIRECTION, 6);
    EXPECT_EQ(form.SCORE, 0);
    EXPECT_EQ(form.SCORETOTAL, 0);
    EXPECT_EQ(form.TOUCHELIBRE, 0) << "the key gate stays closed until the first tick";
    EXPECT_TRUE(game.toolkit.boxes.empty());
}

} // namespace
