// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Awkward input reaching the game: every key code that is not a steering
// digit, a steering key held down, and names of every kind answered to the
// boxes at the end of the game and at the victory.

#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace testing_support;

namespace {

// Feeds the game input it has no use for, or too much of it, and checks that its state stays
// right. TOUCHELIBRE is the gate for keys: a key press closes it, whatever the key, and the next
// tick opens it again, so at most one turn is taken per step. The last test ends games by defeat
// and by victory and follows the player's name into the message box.
TEST(OddKeysAndNames, NoKeyCodeButTheFiveSteeringDigitsTurnsTheHeadAndEveryOneClosesTheGate)
{
    TestToolkit toolkit;
    game::Form1 form(toolkit);
    for (const std::int16_t heading : {game::headingUp, game::headingRight, game::headingLeft, game::headingDown})
        for (int code = std::numeric_limits<std::int16_t>::min(); code <= std::numeric_limits<std::int16_t>::max();
             ++code) {
            if (code == '8' || code == '6' || code == '4' || code == '5' || code == '2')
                continue;
            form.DIRECTION = heading;
            // Opened again for each code, since the one before closed it. A closed gate would keep
            // the heading for the wrong reason.
            form.TOUCHELIBRE = game::trueFlag;
            std::int16_t typed = static_cast<std::int16_t>(code);
            form.Form_KeyPress(typed);
            ASSERT_EQ(form.DIRECTION, heading) << "code " << code;
            ASSERT_EQ(form.TOUCHELIBRE, game::falseFlag) << "code " << code;
            // The key code is handed over as a variable the handler could change, and it must come
            // back as typed.
            ASSERT_EQ(typed, code);
        }
}

TEST(OddKeysAndNames, AHeldKeyTurnsOncePerTick)
{
    HostedGame game;
    game.vallider(60, 50);
    game.ticks(1);
    // The first 8 turns the head up and closes the gate, so the 999 repeats and the 4 after them
    // do nothing.
    for (int i = 0; i < 1000; ++i)
        game.key('8'); // its repeats, then a 4 that would apply to heading 8
    game.key('4');
    EXPECT_EQ(game.form.DIRECTION, game::headingUp);
    game.ticks(1);
    // The first tick took the head right from 1000 to 1100, and this one takes it up from 3000 to
    // 2900.
    EXPECT_EQ(game.form.tovrin.Top, 2900);
    EXPECT_EQ(game.form.tovrin.Left, 1100);
    game.key('4');
    EXPECT_EQ(game.form.DIRECTION, game::headingLeft) << "the gate opened again at the tick";
}

struct NameCase {
    const char* what;
    // A std::string keeps its own length, which the name with a NUL inside needs: 3 letters, the
    // NUL and 6 more make 10.
    std::string name;
};

TEST(OddKeysAndNames, EveryNameIsShownExactlyAsAnsweredWhenTheGameIsLostAndAtTheVictory)
{
    const NameCase cases[] = {
        {"cancelled", ""},
        {"markup", "<b>Zoé</b> <img src=x> <script>"},
        {"ampersands", "Tom & Jerry &amp; &&"},
        {"10,000 letters", std::string(10'000, 'W')},
        {"right to left", "\xd9\x85\xd8\xb1\xd9\x8a\xd9\x85 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12"},
        {"a right-to-left override", std::string("\xe2\x80\xae") + "evil\xe2\x80\xac"},
        {"emoji", "\xf0\x9f\x90\x8d \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"},
        {"control characters", "tab\there\nnew line\r\x01\x1b[31m\x7f"},
        {"a NUL inside", std::string("nul\0inside", 10)},
        {"blanks only", "   "},
        {"not UTF-8", "\xff\xfe\xc3"},
    };
    for (const NameCase& c : cases) {
        for (const bool victory : {false, true}) {
            // A new game for each ending, because a lost one has ended and cannot be played on.
            HostedGame game;
            game.vallider(60, 50);
            game::Form1& form = game.form;
            form.SCORETOTAL = 1230;
            // The next tick then meets the top wall and loses, unless the victory branch below has
            // opened the gate.
            game.headBelowTheTopWall(form.tovrin.Left);
            if (victory) {
                runLevelProcedure(form, 10);
                form.NIVEAU = 10;
                // Comes after the head was placed, to override its column: 3600 lines it up with
                // the open gate in the top wall.
                form.tovrin.Left = 3600;
                form.Line1.Visible = true;
            }
            // The answer must be waiting before the tick, which shows the boxes as it runs.
            game.toolkit.names.push_back(c.name);
            game.tick();
            // Stops the test here if there are fewer boxes, since the next check reads the third.
            ASSERT_GE(game.toolkit.boxes.size(), 3u) << c.what;
            EXPECT_EQ(game.toolkit.boxes[2], "msg:votre score est de 1230 " + c.name) << c.what;
            EXPECT_EQ(game.toolkit.ended, !victory) << c.what;
            EXPECT_EQ(game.ended(), !victory) << c.what;
            if (victory) {
                EXPECT_EQ(form.NIVEAU, 11) << c.what << ": play goes on";
            }
        }
    }
}

} // namespace
