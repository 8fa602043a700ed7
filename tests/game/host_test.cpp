// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The host's handler runner without a display: "Vallider", one handler at a
// time, none after the end or the close, and the end told once.

#include "game/host.h"
#include "tests/shared/hosted_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The indices pin two tellings on either side of "open": calls 0 to 4 give the form as
// constructed, calls 6 to 9 what loading made of it. So the caption goes from "Bramlo niveau 1" to
// "bramlo niveau 1", and the objects are first "appeared", then "moved". The chosen period comes
// last, so the 100 told at first stands until loading is over.
TEST(Host, ValliderShowsTheWindowAsCreatedThenLoadsItThenSetsTheClock)
{
    TestToolkit toolkit;
    toolkit.queueCell(60, 50);
    RecordingScreen screen;
    game::Host host(toolkit, screen);
    EXPECT_TRUE(screen.calls.empty()) << "nothing is shown before \"Vallider\"";

    host.vallider("50");
    // take() must also empty the recording: the check after the second vallider() counts on
    // starting from nothing.
    const std::vector<std::string> calls = screen.take();
    // An ASSERT, because the fixed indices below reach calls[9] and would read past a shorter
    // vector.
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(calls[0], "caption Bramlo niveau 1");
    EXPECT_EQ(calls[1], "frame 1170 1860 7980 7125");
    EXPECT_EQ(calls[2], "period 100");
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // objects line is left free.
    EXPECT_EQ(calls[3].rfind("objects appeared:0 appeared:1 appeared:2", 0), 0u) << calls[3];
    EXPECT_EQ(calls[4], "name Bramlo niveau 1, Score Niveau 0, Score Total 0");
    EXPECT_EQ(calls[5], "open");
    EXPECT_EQ(calls[6], "caption bramlo niveau 1");
    EXPECT_EQ(calls[7], "frame 1500 1500 9000 6800");
    EXPECT_EQ(calls[8].rfind("objects moved:0 moved:1 moved:2 ", 0), 0u) << calls[8];
    EXPECT_EQ(calls[9], "name bramlo niveau 1, Score Niveau 0, Score Total 0");
    EXPECT_EQ(calls.back(), "period 50");
    EXPECT_EQ(host.form().NIVEAU, 1);
    EXPECT_EQ(toolkit.randomizes, 1);

    host.vallider("100");
    EXPECT_TRUE(screen.calls.empty()) << "a second \"Vallider\" did something";
}

TEST(Host, ThePeriodIsTheSpeedTextsLeadingNumberAndZeroStopsTheClock)
{
    // The edges of the reading: no number or a negative one gives 0, a number too large for an int
    // gives the largest int, and " 12.5" skips its blank and rounds the half up to 13.
    const struct Case {
        const char* text;
        int period;
    } cases[] = {
        {"100", 100},  {"50", 50}, {"1000", 1000}, {"abc", 0}, {"", 0}, {"-5", 0}, {"99999999999", 2147483647},
        {" 12.5", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestToolkit toolkit;
        RecordingScreen screen;
        game::Host host(toolkit, screen);
        host.vallider(c.text);
        // Keeps the last period told, since the form's initial 100 is told before the text takes
        // effect. For "100" the check holds whether or not the same value is told again.
        std::string told;
        for (const std::string& call : screen.calls)
            if (call.rfind("period ", 0) == 0)
                told = call;
        EXPECT_EQ(told, "period " + std::to_string(c.period));
        EXPECT_EQ(host.form().Timer1.Interval, c.period);
        EXPECT_EQ(host.form().NIVEAU, 1) << "the game loads whatever the text";
    }
}

TEST(Host, NothingRunsOrIsToldAfterTheEnd)
{
    ShownGame game;
    game.form.tovrin.Left = 7000; // one step from the right wall
    game.toolkit.names.push_back("Ana");
    game.host.tick();
    EXPECT_TRUE(game.host.ended());
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
    EXPECT_EQ(game.toolkit.boxes, (std::vector<std::string>{"msg:vous avez perdu", "input:Entrez votre nom",
                                                            "msg:votre score est de 0 Ana"}));
    // Copies of the state after the loss, to compare with once the refused calls below have had
    // their chance to change it.
    const std::vector<std::string> boxes = game.toolkit.boxes;
    const int left = game.form.tovrin.Left;

    game.host.tick();
    game.host.type(u"8");
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
    EXPECT_EQ(game.toolkit.boxes, boxes);
    EXPECT_EQ(game.form.tovrin.Left, left);
    // The losing tick counts; the one refused afterwards does not.
    EXPECT_EQ(game.host.ticks(), 1);
    EXPECT_EQ(game.screen.ends, 1) << "the end is told once";
}

// The page cannot unwind the rules: its End() leaves the tick paused for good.
// The host must know of the end before the edition's End() is called.
TEST(Host, TheEndIsToldBeforeTheEditionStopsTheRules)
{
    // Records, at the moment End() is entered, what the host already knows and the screen has
    // already heard. The host takes the toolkit at construction, so the two pointers can only be
    // set afterwards, and must be set before the losing tick, as End() dereferences both. The
    // initial -1 tells an End() that never ran from one that ran with nothing told.
    struct Watching final : TestToolkit {
        game::Host* host = nullptr;
        RecordingScreen* screen = nullptr;
        bool endedWhenStopped = false;
        int toldWhenStopped = -1;
        [[noreturn]] void End() override
        {
            endedWhenStopped = host->ended();
            toldWhenStopped = screen->ends;
            // The base End() does not return, so both readings have to be taken before it.
            TestToolkit::End();
        }
    };
    Watching toolkit;
    RecordingScreen screen;
    game::Host host(toolkit, screen);
    toolkit.host = &host;
    toolkit.screen = &screen;
    toolkit.queueCell(60, 50);
    // A period of 0 stops only the clock: the tick called by hand below still runs.
    host.vallider("0");
    host.form().tovrin.Left = 7000; // one step from the right wall
    host.tick();
    EXPECT_TRUE(toolkit.ended);
    EXPECT_TRUE(toolkit.endedWhenStopped);
    EXPECT_EQ(toolkit.toldWhenStopped, 1);
    EXPECT_EQ(screen.ends, 1);
}

TEST(Host, NothingRunsOrIsToldAfterTheWindowIsClosed)
{
    ShownGame game;
    game.host.close();
    game.host.tick();
    game.host.type(u"8");
    // Makes a difference that showChanges() would have to tell if the window were open; without it
    // an empty recording would prove little.
    game.form.Timer1.Interval = 20;
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
    EXPECT_EQ(game.host.ticks(), 0);
    EXPECT_EQ(game.form.tovrin.Left, 1000);
}

TEST(Host, NoTickOrKeyRunsWhileABoxIsOpen)
{
    ShownGame game;
    game.form.tovrin.Left = 7000;
    int attempts = 0;
    // Calls back into the host while the outer tick() is still waiting on a box. An accepted "8"
    // would turn the heading up, and an accepted tick would raise the count above 1.
    game.toolkit.duringBox = [&](const std::string&) {
        ++attempts;
        game.host.tick();
        game.host.type(u"8");
    };
    game.host.tick(); // lost: three boxes, each with a tick and a key knocking
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(game.host.ticks(), 1);
    EXPECT_EQ(game.form.DIRECTION, game::headingRight);
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
}

TEST(Host, TheEndOfTheGameInsideABoxAfterAClose)
{
    ShownGame game;
    game.form.tovrin.Left = 7000;
    // Closing bars new handlers but does not cut short the one already running, so "ended" still
    // reaches the screen after the close.
    game.toolkit.duringBox = [&](const std::string&) { game.host.close(); };
    game.host.tick();
    EXPECT_TRUE(game.host.closed());
    EXPECT_TRUE(game.host.ended()) << "the handler runs to its end";
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
}

TEST(Host, AKeyIsTheGamesWhenTheKeyTableGivesItCharacters)
{
    ShownGame game("50");
    game.host.tick(); // the key gate opens
    game::Key eight;
    eight.text = u"8";
    // The result is the characters the host passed to the game; an empty one means the key was not
    // taken.
    EXPECT_EQ(game.host.key(eight), u"8");
    game.host.tick();
    EXPECT_EQ(game.form.DIRECTION, game::headingUp) << "the key did not reach the game";
    eight.ctrl = true;
    EXPECT_EQ(game.host.key(eight), u"") << "a shortcut is left to the desktop";
    EXPECT_EQ(game.host.key(game::Key{}), u"") << "a key that types nothing";
    game::Key up;
    up.place = game::Key::Place::Arrow;
    up.position = game::Key::up;
    EXPECT_EQ(game.host.key(up), u"8") << "the units handed are the key table's, not the key's text";
}

TEST(Host, ANewScreenIsToldEverything)
{
    ShownGame game("50");
    game.host.tick();
    // Drops what the first screen has heard so far, so that the last check sees only what comes
    // after the switch.
    game.screen.take();
    RecordingScreen second;
    game.host.setScreen(second);
    EXPECT_TRUE(second.calls.empty()) << "a screen is told at the next showChanges";
    game.host.showChanges();
    const std::vector<std::string> calls = second.take();
    // None of these values has changed since the first screen heard them, so telling differences
    // alone would leave the new screen without them. Their order is not checked here.
    for (const char* told : {"caption bramlo niveau 1", "name bramlo niveau 1, Score Niveau 0, Score Total 0",
                             "frame 1500 1500 9000 6800", "period 50"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), told), calls.end()) << told;
    // Exactly one: the objects must appear on the new screen, and not be introduced twice.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) {
                                return call.rfind("objects appeared:0 appeared:1 appeared:2", 0) == 0;
                            }),
              1);
    EXPECT_EQ(second.descriptions, std::vector<std::string>{game::whereTheBonusLies(game.form)});
    EXPECT_TRUE(game.screen.calls.empty()) << "the first screen is told nothing more";
}

} // namespace
