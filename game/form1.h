// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window: its objects, state variables, handlers and procedures; it reaches the desktop only through Toolkit.

#include "game/field.h"
#include "game/levels.h"
#include "game/toolkit.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

/// The trail's segments Q1..Q40, and as many headings in the direction history.
constexpr int segmentCount = 40;

/// The direction history, indexed 1..40: entry i is the heading that trail segment i moves by at the next tick.
struct Directions {
    std::array<std::int16_t, segmentCount> codes{};
    std::int16_t& operator[](int i) { return codes.at(static_cast<std::size_t>(i - 1)); }
    std::int16_t operator[](int i) const { return codes.at(static_cast<std::size_t>(i - 1)); }
};

/// The value of any type that the tick hands to CONTACT and that nothing reads.
struct Variant {};

/// Itself a rectangle: the window's outer frame on the screen, in twips.
class Form1 : public Rect {
public:
    /// Every object at its initial value, every state variable at zero.
    explicit Form1(Toolkit& toolkit);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    std::string Caption = "Bramlo niveau 1"; ///< UTF-8 window title
    Shape carre;                             ///< the field frame
    Shape tovrin;                            ///< the round head
    Label bonus;                             ///< the bonus glyph
    Label Label1, lblscore, Label2, Lblscoretot;
    Line Line1;   ///< the exit gate in the top wall
    Timer Timer1; ///< the game clock

    Shape& Q(int i) { return Q_.at(static_cast<std::size_t>(i - 1)); } ///< trail segment 1..40
    const Shape& Q(int i) const { return Q_.at(static_cast<std::size_t>(i - 1)); }
    Shape& obs(int i) { return obs_.at(static_cast<std::size_t>(i - 1)); } ///< obstacle bar 1..16
    const Shape& obs(int i) const { return obs_.at(static_cast<std::size_t>(i - 1)); }

    std::int16_t TOUCHELIBRE = 0; ///< the key gate: the next key press may turn the head
    std::int16_t DIRECTION = 0;   ///< the head's heading code
    std::int16_t VIT = 0;         ///< one step, in twips
    std::int16_t BONUSX = 0;      ///< bonus column, 1..68
    std::int16_t BONUSY = 0;      ///< bonus row, 1..58
    std::int16_t SCORE = 0;       ///< points of the current level
    Directions dir{};
    std::int16_t NIVEAU = 0;     ///< the level, 1..10, then 11 for good
    std::int16_t SCORETOTAL = 0; ///< points since the start of the game

    /// The Load event, after the window has been shown: set up the world and level 1.
    void Form_Load();
    /// A character typed in the game window; KeyAscii is left unchanged.
    void Form_KeyPress(std::int16_t& KeyAscii);
    void Timer1_Timer();

    // The definitions name their arguments apart from the members that the
    // callers pass, so that no body hides a member behind an argument.
    void INITIALISATION(std::int16_t& VIT, Shape& CARRE, Shape& tovrin, std::int16_t& DIRECTION, std::int16_t& SCORE);
    void MANGER(Label& BONUS, Shape& tovrin, std::int16_t& SCORE, std::int16_t& NIVEAU);
    void BOUGE(std::int16_t& VIT, Directions& dir, std::int16_t& DIRECTION);
    void CONTACT(std::int16_t& DIRECTION, Directions& dir, Variant& VIE, std::int16_t& SCORE, std::int16_t& SCORETOTAL);
    void NIVEAUSUIVANT(Directions& dir);
    void NIVEAU1();
    void NIVEAU2();
    void NIVEAU3();
    void NIVEAU4();
    void NIVEAU5();
    void NIVEAU6();
    void NIVEAU7();
    void NIVEAU8();
    void NIVEAU9();
    void NIVEAU10();
    /// NIVEAU1..NIVEAU10, the procedure of level n at index n - 1.
    static const std::array<void (Form1::*)(), levelCount> levelProcedures;
    void PLACEBONUS();
    /// True when the bonus's test point, at its present place, lies in no bar.
    bool BONNEPLACE();

    /// What a screen reader says of the window: its caption, then the level's and
    /// the total score with their labels, e.g. "Bramlo niveau 2, Score Niveau 30, Score Total 130".
    std::string spokenName() const;

    /// Visits every drawn object from the bottom of the window's stack to its top:
    /// the field frame lowest, the total score label highest, the gate over the frame.
    template <class Visitor>
    void forEachObjectBottomUp(Visitor&& visit) const
    {
        visit(carre);
        visit(tovrin);
        visit(bonus);
        visit(Label1);
        visit(lblscore);
        for (int i = 1; i <= segmentCount; ++i)
            visit(Q(i));
        visit(Line1);
        for (int i = 1; i <= barCount; ++i)
            visit(obs(i));
        visit(Label2);
        visit(Lblscoretot);
    }

private:
    bool headOnABar() const;
    bool wallAhead(std::int16_t heading) const;
    bool throughTheGate() const;
    bool headOnTheTrail() const;
    void setUpLevel(int level);
    void placeStartGeometry();
    /// The name asked for, then the score line: "votre score est de <total> <name>".
    void askNameAndShowScore(std::int16_t total);

    Toolkit& toolkit_;
    std::array<Shape, segmentCount> Q_{};
    std::array<Shape, barCount> obs_{};
};

} // namespace game
