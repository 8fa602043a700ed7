// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The narrator: what a screen reader is told of the game window, each
// change said once, in turns of the window's announcers.

#include "game/narrator.h"
#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Checks what the narrator tells a screen reader, on two separate paths: announcements, recorded
// as calls that begin with "say ", and a description of where the bonus lies, recorded in a list
// of its own. The first tests play a hosted game on a recording screen and read back what each
// tick or showChanges sent. The others call announcement with two states of progress, or
// whereTheBonusLies with a form, and compare the French text word for word.
TEST(Narrator, ProgressIsSaidOnceAsItChangesAndNeverOnAPlainStep)
{
    TestToolkit toolkit;
    // Queued before vallider, which starts the game and places the first bonus. Cell 10, 28 is at
    // 1200, 3000 and the head starts at 1000, 3000, so the second tick eats it.
    toolkit.queueCell(10, 28); // the bonus two steps right of the head
    RecordingScreen screen;
    game::Host host(toolkit, screen);
    host.vallider("0");
    for (const std::string& call : screen.take())
        EXPECT_NE(call.rfind("say ", 0), 0u) << "the window's name says the start: " << call;

    // Taking the calls also empties the record, so each use sees only what was said since the one
    // before.
    const auto said = [&screen] {
        std::vector<std::string> lines;
        for (const std::string& call : screen.take())
            if (call.rfind("say ", 0) == 0)
                lines.push_back(call);
        return lines;
    };
    host.tick();
    EXPECT_TRUE(said().empty()) << "a step changes no text";
    // The second tick eats the bonus and draws a new cell at once, so that cell must be waiting in
    // the queue.
    toolkit.queueCell(60, 50);
    host.tick();
    EXPECT_EQ(said(), std::vector<std::string>{"say Score Niveau 10, Score Total 10"});
    ASSERT_FALSE(screen.descriptions.empty());
    EXPECT_EQ(screen.descriptions.back(), game::whereTheBonusLies(host.form())) << "the new bonus";
    host.showChanges();
    // Besides proving that a key announces nothing, this turns the head up, which the bonus placed
    // just above it further down relies on.
    host.type(u"8");
    EXPECT_TRUE(said().empty()) << "said twice";

    // The last bonus of the trail opens the gate: one announcement for both.
    host.form().SCORE = 90;
    // One step above the head, so the next tick eats it. SCORE goes from 90 to 100, which opens
    // the gate, while the total, left alone, goes from 10 to 20.
    host.form().bonus.Left = host.form().tovrin.Left;
    host.form().bonus.Top = host.form().tovrin.Top - 100;
    host.tick();
    EXPECT_EQ(said(), std::vector<std::string>{"say Score Niveau 100, Score Total 20. La porte est ouverte"});
}

TEST(Narrator, WhereTheBonusLiesIsToldAtEachStepOnceAndNeverSaid)
{
    ShownGame game;
    game.host.tick();
    // Each step brings the head a cell nearer the bonus: a new description, told once.
    ASSERT_FALSE(game.screen.descriptions.empty());
    EXPECT_EQ(game.screen.descriptions.back(), game::whereTheBonusLies(game.form));
    // Showing again without a step in between must leave this count as it is.
    const std::size_t described = game.screen.descriptions.size();
    game.host.showChanges();
    EXPECT_EQ(game.screen.descriptions.size(), described) << "the same description told again";
    for (const std::string& call : game.screen.take())
        EXPECT_NE(call.rfind("say ", 0), 0u) << "a step is not announced: " << call;
}

// A screen reader that falls behind drops an announcement when a newer one of
// the same announcer waits: announcements one after the other never share one.
TEST(Narrator, AnnouncementsTakeTurnsOfTheWindowsAnnouncers)
{
    ShownGame game;
    // Each round writes a new score, so each one has something to announce. With four announcers
    // the fifth announcement goes back to announcer 0 and the sixth to 1.
    for (int i = 1; i <= game::announcerCount + 2; ++i) {
        game.form.lblscore.Caption = std::to_string(10 * i);
        game.host.showChanges();
    }
    EXPECT_EQ(game.screen.announcers, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST(Narrator, WhatChangedIsSaidInTheOrderAPlayerReadsIt)
{
    // The level's score, the total, the level number and whether the gate is open: the state each
    // case is compared with.
    const game::Progress start{"Score Niveau 90", "Score Total 90", 1, false};
    const struct Case {
        const char* what;
        game::Progress now;
        // A change in either score says both. A new level goes in front of the scores and the
        // opening of the gate after them.
        const char* said; ///< nullptr: nothing
    } cases[] = {
        {"nothing", start, nullptr},
        {"a bonus", {"Score Niveau 100", "Score Total 100", 1, false}, "Score Niveau 100, Score Total 100"},
        {"the total alone", {"Score Niveau 90", "Score Total 100", 1, false}, "Score Niveau 90, Score Total 100"},
        {"the total alone, to 95", {"Score Niveau 90", "Score Total 95", 1, false}, "Score Niveau 90, Score Total 95"},
        {"the level's alone", {"Score Niveau 100", "Score Total 90", 1, false}, "Score Niveau 100, Score Total 90"},
        {"the last bonus",
         {"Score Niveau 100", "Score Total 100", 1, true},
         "Score Niveau 100, Score Total 100. La porte est ouverte"},
        {"the gate alone", {"Score Niveau 90", "Score Total 90", 1, true}, "La porte est ouverte"},
        {"the next level", {"Score Niveau 0", "Score Total 90", 2, false}, "Niveau 2. Score Niveau 0, Score Total 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> said = game::announcement(start, c.now);
        // The null pointer has to be tested first, because a std::string cannot be built from one.
        if (c.said)
            EXPECT_EQ(said, std::string(c.said));
        else
            EXPECT_FALSE(said);
    }
    // Same scores and level, with only the gate going from open to closed.
    game::Progress open = start;
    open.gateOpen = true;
    EXPECT_FALSE(game::announcement(open, start)) << "the gate closing alone is not said";
}

TEST(Narrator, WhereTheBonusLiesInStepsOfTheHeadAndTheHeading)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit); // as created: the description does not wait for the game to load
    // A step is 100 twips, and distances are given in the nearest whole step: 250 becomes 3 and
    // 149 becomes 1. The horizontal part comes first, a distance of 0 is told as the same column
    // or row, and 0 both ways as under the head. A heading of 0 means the head stands still.
    const struct Case {
        int dx, dy; ///< the bonus from the head, in twips
        std::int16_t heading;
        const char* said;
    } cases[] = {
        {300, -500, game::headingRight, "bonus : 3 cases à droite, 5 cases plus haut. La tête va vers la droite."},
        {-100, 100, game::headingUp, "bonus : 1 case à gauche, 1 case plus bas. La tête va vers le haut."},
        {0, -2000, game::headingLeft, "bonus : même colonne, 20 cases plus haut. La tête va vers la gauche."},
        {4200, 0, game::headingDown, "bonus : 42 cases à droite, même ligne. La tête va vers le bas."},
        {0, 0, game::headingDown, "bonus : sous la tête. La tête va vers le bas."},
        {-300, 0, game::headingLeft, "bonus : 3 cases à gauche, même ligne. La tête va vers la gauche."},
        {0, 500, game::headingUp, "bonus : même colonne, 5 cases plus bas. La tête va vers le haut."},
        {250, -149, game::headingRight, "bonus : 3 cases à droite, 1 case plus haut. La tête va vers la droite."},
        {100, 0, 0, "bonus : 1 case à droite, même ligne. La tête est immobile."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // A head well away from zero makes the text depend on the difference between the two
        // positions and not on the bonus alone.
        form.tovrin.Left = 3000;
        form.tovrin.Top = 3000;
        form.bonus.Left = 3000 + c.dx;
        form.bonus.Top = 3000 + c.dy;
        // Set directly, since a key press could be refused by the gate that lets one turn through
        // per tick.
        form.DIRECTION = c.heading;
        EXPECT_EQ(game::whereTheBonusLies(form), c.said);
    }
    form.DIRECTION = game::headingUp;
    // Left alone marks the bonus as gone; Top still holds the row of the last case.
    form.bonus.Left = game::bonusOutOfReach;
    EXPECT_EQ(game::whereTheBonusLies(form), "Plus de bonus. La tête va vers le haut.");
    // Line1 is the gate, and its being visible is what the text takes as open.
    form.Line1.Visible = true;
    EXPECT_EQ(game::whereTheBonusLies(form), "Plus de bonus : la porte est ouverte. La tête va vers le haut.");
}

} // namespace
