// The host without a display: what it tells a screen after each handler,
// nothing after the end, and the period read from the speed text.

#include "game/host.h"
#include "game/speech.h"
#include "game/speed_dialog.h"
#include "tests/shared/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

std::string nameOf(game::ObjectChange::Kind kind)
{
    switch (kind) {
    case game::ObjectChange::Kind::Appeared: return "appeared";
    case game::ObjectChange::Kind::Moved: return "moved";
    case game::ObjectChange::Kind::Changed: return "changed";
    case game::ObjectChange::Kind::Went: return "went";
    }
    return "?";
}

/// A screen that writes down every call, one line each.
class RecordingScreen final : public game::Screen {
public:
    std::vector<std::string> calls;
    std::vector<std::string> descriptions;   ///< kept apart: they change at almost every step

    void open() override { calls.push_back("open"); }
    void caption(const std::string& text) override { calls.push_back("caption " + text); }
    void spokenName(const std::string& text) override { calls.push_back("name " + text); }
    void frame(const game::Rect& r) override
    {
        calls.push_back("frame " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
                        std::to_string(r.Width) + " " + std::to_string(r.Height));
    }
    void period(int milliseconds) override { calls.push_back("period " + std::to_string(milliseconds)); }
    void objects(const std::vector<game::ObjectChange>& changes) override
    {
        std::string line = "objects";
        for (const game::ObjectChange& change : changes)
            line += " " + nameOf(change.kind) + ":" + std::to_string(change.index);
        calls.push_back(line);
    }
    void announce(const std::string& text) override { calls.push_back("say " + text); }
    void description(const std::string& text) override { descriptions.push_back(text); }
    void gameEnded() override { calls.push_back("ended"); }

    /// The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

/// A toolkit whose boxes can run something while they are open, as a real box's event loop does.
class BusyToolkit final : public ScriptedToolkit {
public:
    std::function<void()> duringBox;
    void MsgBox(const std::string& text) override
    {
        ScriptedToolkit::MsgBox(text);
        if (duringBox)
            duringBox();
    }
};

// Places in the stack (Form1::forEachObjectBottomUp).
constexpr int headIndex = 1, bonusIndex = 2, levelScoreIndex = 4;
constexpr int firstSegmentIndex = 5;
constexpr int gateIndex = firstSegmentIndex + game::segmentCount;
constexpr int totalScoreIndex = gateIndex + game::barCount + 2;

struct HostedGame {
    BusyToolkit toolkit;
    RecordingScreen screen;
    game::Host host{toolkit, screen};
    game::Form1& form = host.form();

    /// "Vallider" with this speed text, the first bonus on (column, row); then forgets the calls.
    explicit HostedGame(const char* speed = "0", int column = 60, int row = 50)
    {
        toolkit.queueCell(column, row);
        host.vallider(speed);
        screen.take();
    }
};

TEST(Host, ValliderShowsTheWindowAsCreatedThenLoadsItThenSetsTheClock)
{
    ScriptedToolkit toolkit;
    toolkit.queueCell(60, 50);
    RecordingScreen screen;
    game::Host host(toolkit, screen);
    EXPECT_TRUE(screen.calls.empty()) << "nothing is shown before \"Vallider\"";

    host.vallider("50");
    const std::vector<std::string> calls = screen.take();
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(calls[0], "caption Bramlo niveau 1");
    EXPECT_EQ(calls[1], "name Bramlo niveau 1, Score Niveau 0, Score Total 0");
    EXPECT_EQ(calls[2], "frame 1170 1860 7980 7125");
    EXPECT_EQ(calls[3], "period 100");
    EXPECT_EQ(calls[4].rfind("objects appeared:0 appeared:1 appeared:2", 0), 0u) << calls[4];
    EXPECT_EQ(calls[5], "open");
    EXPECT_EQ(calls[6], "caption bramlo niveau 1");
    EXPECT_EQ(calls[7], "name bramlo niveau 1, Score Niveau 0, Score Total 0");
    EXPECT_EQ(calls[8], "frame 1500 1500 9000 6800");
    EXPECT_EQ(calls[9].rfind("objects moved:0 moved:1 moved:2 ", 0), 0u) << calls[9];
    EXPECT_EQ(calls.back(), "period 50");
    EXPECT_EQ(host.form().NIVEAU, 1);
    EXPECT_EQ(toolkit.randomizes, 1);

    host.vallider("100");
    EXPECT_TRUE(screen.calls.empty()) << "a second \"Vallider\" did something";
}

TEST(Host, ThePeriodIsTheSpeedTextsLeadingNumberAndZeroStopsTheClock)
{
    const struct Case {
        const char* text;
        int period;
    } cases[] = {
        {"100", 100},
        {"50", 50},
        {"1000", 1000},
        {"abc", 0},
        {"", 0},
        {"-5", 0},
        {"99999999999", 2147483647},
        {" 12.5", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedToolkit toolkit;
        RecordingScreen screen;
        game::Host host(toolkit, screen);
        host.vallider(c.text);
        std::string told;
        for (const std::string& call : screen.calls)
            if (call.rfind("period ", 0) == 0)
                told = call;
        EXPECT_EQ(told, "period " + std::to_string(c.period));
        EXPECT_EQ(host.form().Timer1.Interval, c.period);
        EXPECT_EQ(host.form().NIVEAU, 1) << "the game loads whatever the text";
    }
}

TEST(Host, EachHandlerTellsOnlyWhatItChanged)
{
    HostedGame game;

    game.host.tick();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"objects moved:1"}) << "the first tick moves the head only";
    // Each step brings the head a cell nearer the bonus: a new description, told once.
    ASSERT_FALSE(game.screen.descriptions.empty());
    EXPECT_EQ(game.screen.descriptions.back(), game::whereTheBonusLies(game.form));
    const std::size_t described = game.screen.descriptions.size();
    game.host.showChanges();
    EXPECT_EQ(game.screen.descriptions.size(), described) << "the same description told again";

    game.host.type(u"8");
    EXPECT_TRUE(game.screen.calls.empty()) << "a turn shows nothing until the next tick";
    game.host.tick();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"objects moved:1"}) << "the head moves up, to a lesser Top";

    game.form.Timer1.Interval = 20;
    game.host.showChanges();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"period 20"});
    game.form.Timer1.Interval = -5;
    game.host.showChanges();
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"period 0"}) << "a negative period stops the clock";
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
}

TEST(Host, EatingTellsTheScoresTheNewSegmentsAndTheNewBonus)
{
    HostedGame game("0", 10, 28);   // the bonus two steps right of the head
    game.toolkit.queueCell(60, 50);
    game.host.tick();
    game.screen.take();
    game.host.tick();
    std::string expected = "objects moved:" + std::to_string(headIndex) + " moved:" + std::to_string(bonusIndex) +
                           " changed:" + std::to_string(levelScoreIndex);
    for (int i = 0; i < 4; ++i)
        expected += " appeared:" + std::to_string(firstSegmentIndex + i);
    expected += " changed:" + std::to_string(totalScoreIndex);
    EXPECT_EQ(game.screen.take(),
              (std::vector<std::string>{"name bramlo niveau 1, Score Niveau 10, Score Total 10", expected,
                                        "say Score Niveau 10, Score Total 10"}));
}

TEST(Host, ProgressIsSaidOnceAsItChangesAndNeverOnAPlainStep)
{
    ScriptedToolkit toolkit;
    toolkit.queueCell(10, 28);   // the bonus two steps right of the head
    RecordingScreen screen;
    game::Host host(toolkit, screen);
    host.vallider("0");
    for (const std::string& call : screen.take())
        EXPECT_NE(call.rfind("say ", 0), 0u) << "the window's name says the start: " << call;

    const auto said = [&screen] {
        std::vector<std::string> lines;
        for (const std::string& call : screen.take())
            if (call.rfind("say ", 0) == 0)
                lines.push_back(call);
        return lines;
    };
    host.tick();
    EXPECT_TRUE(said().empty()) << "a step changes no text";
    toolkit.queueCell(60, 50);
    host.tick();
    EXPECT_EQ(said(), std::vector<std::string>{"say Score Niveau 10, Score Total 10"});
    ASSERT_FALSE(screen.descriptions.empty());
    EXPECT_EQ(screen.descriptions.back(), game::whereTheBonusLies(host.form())) << "the new bonus";
    host.showChanges();
    host.type(u"8");
    EXPECT_TRUE(said().empty()) << "said twice";

    // The last bonus of the trail opens the gate: one announcement for both.
    host.form().SCORE = 90;
    host.form().bonus.Left = host.form().tovrin.Left;
    host.form().bonus.Top = host.form().tovrin.Top - 100;
    host.tick();
    EXPECT_EQ(said(), std::vector<std::string>{"say Score Niveau 100, Score Total 20. La porte est ouverte"});
}

TEST(Speech, WhatChangedIsSaidInTheOrderAPlayerReadsIt)
{
    const game::Progress start{"Score Niveau 90", "Score Total 90", 1, false};
    const struct Case {
        const char* what;
        game::Progress now;
        const char* said;   ///< nullptr: nothing
    } cases[] = {
        {"nothing", start, nullptr},
        {"a bonus", {"Score Niveau 100", "Score Total 100", 1, false}, "Score Niveau 100, Score Total 100"},
        {"the total alone", {"Score Niveau 90", "Score Total 100", 1, false}, "Score Niveau 90, Score Total 100"},
        {"the total alone, to 95", {"Score Niveau 90", "Score Total 95", 1, false}, "Score Niveau 90, Score Total 95"},
        {"the level's alone", {"Score Niveau 100", "Score Total 90", 1, false}, "Score Niveau 100, Score Total 90"},
        {"the last bonus", {"Score Niveau 100", "Score Total 100", 1, true},
         "Score Niveau 100, Score Total 100. La porte est ouverte"},
        {"the gate alone", {"Score Niveau 90", "Score Total 90", 1, true}, "La porte est ouverte"},
        {"the next level", {"Score Niveau 0", "Score Total 90", 2, false}, "Niveau 2. Score Niveau 0, Score Total 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> said = game::announcement(start, c.now);
        if (c.said)
            EXPECT_EQ(said, std::string(c.said));
        else
            EXPECT_FALSE(said);
    }
    game::Progress open = start;
    open.gateOpen = true;
    EXPECT_FALSE(game::announcement(open, start)) << "the gate closing alone is not said";
}

TEST(Speech, WhereTheBonusLiesInStepsOfTheHeadAndTheHeading)
{
    ScriptedToolkit toolkit;
    game::Form1 form(toolkit);   // as created: the description does not wait for the game to load
    const struct Case {
        int dx, dy;   ///< the bonus from the head, in twips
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
        form.tovrin.Left = 3000;
        form.tovrin.Top = 3000;
        form.bonus.Left = 3000 + c.dx;
        form.bonus.Top = 3000 + c.dy;
        form.DIRECTION = c.heading;
        EXPECT_EQ(game::whereTheBonusLies(form), c.said);
    }
    form.DIRECTION = game::headingUp;
    form.bonus.Left = game::bonusOutOfReach;
    EXPECT_EQ(game::whereTheBonusLies(form), "Plus de bonus. La tête va vers le haut.");
    form.Line1.Visible = true;
    EXPECT_EQ(game::whereTheBonusLies(form), "Plus de bonus : la porte est ouverte. La tête va vers le haut.");
}

TEST(Host, NothingRunsOrIsToldAfterTheEnd)
{
    HostedGame game;
    game.form.tovrin.Left = 7000;   // one step from the right wall
    game.toolkit.names.push_back("Ana");
    game.host.tick();
    EXPECT_TRUE(game.host.ended());
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
    const std::vector<std::string> boxes = game.toolkit.boxes;
    const int left = game.form.tovrin.Left;

    game.host.tick();
    game.host.type(u"8");
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
    EXPECT_EQ(game.toolkit.boxes, boxes);
    EXPECT_EQ(game.form.tovrin.Left, left);
    EXPECT_EQ(game.host.ticks(), 1);
}

TEST(Host, NothingRunsOrIsToldAfterTheWindowIsClosed)
{
    HostedGame game;
    game.host.close();
    game.host.tick();
    game.host.type(u"8");
    game.form.Timer1.Interval = 20;
    game.host.showChanges();
    EXPECT_TRUE(game.screen.calls.empty());
    EXPECT_EQ(game.host.ticks(), 0);
    EXPECT_EQ(game.form.tovrin.Left, 1000);
}

TEST(Host, NoTickOrKeyRunsWhileABoxIsOpen)
{
    HostedGame game;
    game.form.tovrin.Left = 7000;
    int attempts = 0;
    game.toolkit.duringBox = [&] {
        ++attempts;
        game.host.tick();
        game.host.type(u"8");
    };
    game.host.tick();   // lost: two message boxes, each with a tick and a key knocking
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(game.host.ticks(), 1);
    EXPECT_EQ(game.form.DIRECTION, game::headingRight);
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
}

TEST(Host, TheEndOfTheGameInsideABoxAfterAClose)
{
    HostedGame game;
    game.form.tovrin.Left = 7000;
    game.toolkit.duringBox = [&] { game.host.close(); };
    game.host.tick();
    EXPECT_TRUE(game.host.closed());
    EXPECT_TRUE(game.host.ended()) << "the handler runs to its end";
    EXPECT_EQ(game.screen.take(), std::vector<std::string>{"ended"});
}

} // namespace

// The speed dialog's description, which both editions build their dialog from.
TEST(SpeedDialog, EachObjectIsFoundByItsNameAndNoOtherName)
{
    for (const game::DialogObject& object : game::speedDialog.objects)
        EXPECT_EQ(&game::speedDialogObject(object.name), &object) << object.name;
    EXPECT_THROW(game::speedDialogObject("Text2"), std::out_of_range);
    EXPECT_THROW(game::speedDialogObject(""), std::out_of_range);
    EXPECT_EQ(game::speedTextHelp(), "Choisissez la vitesse de 1 à 1000 (1 trés trés rapide, 1000 trés trés lent)"
                                     " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas.");
}

TEST(Host, AKeyIsTheGamesWhenTheKeyTableGivesItCharacters)
{
    HostedGame game("50");
    game.host.tick();   // the key gate opens
    game::Key eight;
    eight.text = u"8";
    EXPECT_TRUE(game.host.key(eight));
    game.host.tick();
    EXPECT_EQ(game.form.DIRECTION, game::headingUp) << "the key did not reach the game";
    eight.ctrl = true;
    EXPECT_FALSE(game.host.key(eight)) << "a shortcut is left to the desktop";
    EXPECT_FALSE(game.host.key(game::Key{})) << "a key that types nothing";
}

TEST(Host, ANewScreenIsToldEverything)
{
    HostedGame game("50");
    game.host.tick();
    game.screen.take();
    RecordingScreen second;
    game.host.setScreen(second);
    EXPECT_TRUE(second.calls.empty()) << "a screen is told at the next showChanges";
    game.host.showChanges();
    const std::vector<std::string> calls = second.take();
    for (const char* told : {"caption bramlo niveau 1", "name bramlo niveau 1, Score Niveau 0, Score Total 0",
                             "frame 1500 1500 9000 6800", "period 50"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), told), calls.end()) << told;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("objects appeared:0 appeared:1 appeared:2", 0), 0u) << calls.back();
    EXPECT_EQ(second.descriptions, std::vector<std::string>{game::whereTheBonusLies(game.form)});
    EXPECT_TRUE(game.screen.calls.empty()) << "the first screen is told nothing more";
}

TEST(SpeedDialog, AnObjectIsSpokenByItsOwnNameOrItsTextWithoutTheBlanksAtItsEnds)
{
    const std::pair<const char*, const char*> spoken[] = {
        {"Label2", "Choisissez la vitesse de 1 à 1000"},
        {"Label5", "Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."},
        {"Label6", "Explication:"},
        {"Text1", "Vitesse"},
        {"Command1", "Vallider"},
    };
    for (const auto& [name, words] : spoken)
        EXPECT_EQ(game::accessibleNameOf(game::speedDialogObject(name)), words) << name;
    game::DialogObject blanks = game::speedDialogObject("Label6");
    blanks.text = "   ";
    EXPECT_EQ(game::accessibleNameOf(blanks), "");
    blanks.text = "  Explication  ";
    EXPECT_EQ(game::accessibleNameOf(blanks), "Explication");
}

TEST(Host, ALabelsNewTextIsToldWhateverItIs)
{
    HostedGame game;
    for (const char* text : {"10", "0", "9", ""}) {
        game.form.lblscore.Caption = text;
        game.host.showChanges();
        const std::vector<std::string> calls = game.screen.take();
        ASSERT_EQ(calls.size(), 3u) << '"' << text << '"';
        EXPECT_EQ(calls[0], "name bramlo niveau 1, Score Niveau " + std::string(text) + ", Score Total 0");
        EXPECT_EQ(calls[1], "objects changed:" + std::to_string(levelScoreIndex));
        EXPECT_EQ(calls[2], "say Score Niveau " + std::string(text) + ", Score Total 0");
    }    game.form.Caption = "Bramlo niveau 1";   // back to the caption as created
    game.host.showChanges();
    const std::vector<std::string> calls = game.screen.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "caption Bramlo niveau 1");
}
