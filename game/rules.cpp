// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules: collisions and the end, eating and growth, where the bonus may go, the next level and victory.

#include "game/form1.h"
#include "game/levels.h"

#include <limits>

namespace game {
namespace {

constexpr std::int16_t pointsPerBonus = 10;

// From level 11 on nothing bounds the scores; rather than wrap to a negative
// number, a 16-bit score stops at its largest multiple of ten.
void addPoints(std::int16_t& score)
{
    if (score <= std::numeric_limits<std::int16_t>::max() - pointsPerBonus)
        score = static_cast<std::int16_t>(score + pointsPerBonus);
}

/// Segments lit by each bonus at this level, or 0 where the trail never grows.
int segmentsPerBonus(std::int16_t NIVEAU)
{
    if (NIVEAU < 9)
        return 4;
    if (NIVEAU == 9)
        return 2;
    if (NIVEAU == 10)
        return 1;
    return 0;
}

} // namespace

// The obstacles: the head's centre on a bar, edges included.
bool Form1::headOnABar() const
{
    const double cx = tovrin.Left + tovrin.Width / 2.0;
    const double cy = tovrin.Top + tovrin.Height / 2.0;
    for (int i = 1; i <= barCount; ++i)
        if (insideBar(obs(i), cx, cy))
            return true;
    return false;
}

// The walls: only the one ahead. The right and bottom limits are taken
// from the field's width and height, not from its right and bottom edges.
bool Form1::wallAhead(std::int16_t heading) const
{
    const double L = tovrin.Left, T = tovrin.Top, W = tovrin.Width, H = tovrin.Height;
    switch (heading) {
    case headingUp: return T < carre.Top;
    case headingLeft: return L < carre.Left;
    case headingRight: return L > carre.Width - W / 2;
    case headingDown: return T > carre.Height - H / 2;
    default: return false;
    }
}

// The gate: a head exactly its width, crossing the top wall while it is open.
bool Form1::throughTheGate() const
{
    const int L = tovrin.Left, T = tovrin.Top, W = tovrin.Width;
    return Line1.Visible && L >= Line1.X1 && L + W <= Line1.X2 && T < Line1.Y1;
}

// The trail from Q3 on: a lit segment whose centre lies strictly inside the head.
bool Form1::headOnTheTrail() const
{
    const double L = tovrin.Left, T = tovrin.Top, W = tovrin.Width, H = tovrin.Height;
    for (int i = 3; i <= segmentCount; ++i) {
        const Shape& segment = Q(i);
        if (!segment.Visible)
            continue;
        const double sx = segment.Left + segment.Width / 2.0;
        const double sy = segment.Top + segment.Height / 2.0;
        if (L < sx && sx < L + W && T < sy && sy < T + H)
            return true;
    }
    return false;
}

// In this order: the bars, the wall ahead (or the gate, which lays out the
// next level), then the trail where the head stands after that.
void Form1::CONTACT(std::int16_t& heading, Directions& history, Variant& /*VIE*/, std::int16_t& /*SCORE*/,
                    std::int16_t& total)
{
    bool hit = headOnABar();
    if (wallAhead(heading)) {
        if (throughTheGate())
            NIVEAUSUIVANT(history);
        else
            hit = true;
    }
    if (headOnTheTrail())
        hit = true;
    if (!hit)
        return;
    for (int i = 1; i <= segmentCount; ++i)
        Q(i).Visible = false;
    toolkit_.MsgBox("vous avez perdu");
    askNameAndShowScore(total);
    toolkit_.End();
}

void Form1::askNameAndShowScore(std::int16_t total)
{
    const std::string name = toolkit_.InputBox("Entrez votre nom");
    toolkit_.MsgBox("votre score est de " + std::to_string(total) + " " + name);
}

void Form1::MANGER(Label& BONUS, Shape& head, std::int16_t& score, std::int16_t& level)
{
    if (BONUS.Top != head.Top || BONUS.Left != head.Left)
        return;

    if (!Q(segmentCount).Visible) {
        addPoints(score);
        addPoints(SCORETOTAL);
        lblscore.Caption = std::to_string(score);
        Lblscoretot.Caption = std::to_string(SCORETOTAL);
    }

    // Growth: the bonus that brings SCORE to 10 × j lights the j-th group of
    // segments; the last group completes the trail and opens the gate.
    if (const int group = segmentsPerBonus(level); group > 0 && score > 0 && score % pointsPerBonus == 0) {
        const int j = score / pointsPerBonus;
        const int bonusesToComplete = segmentCount / group;
        if (j <= bonusesToComplete) {
            for (int i = group * (j - 1) + 1; i <= group * j; ++i)
                Q(i).Visible = true;
            if (j == bonusesToComplete)
                Line1.Visible = true;
        }
    }

    if (Q(segmentCount).Visible) {
        BONUS.Left = bonusOutOfReach;
        return;
    }
    PLACEBONUS();
}

void Form1::NIVEAUSUIVANT(Directions& history)
{
    if (NIVEAU == levelCount) {
        toolkit_.MsgBox("Vous avez gagné");
        askNameAndShowScore(SCORETOTAL);
    }
    toolkit_.MsgBox("niveau suivant");
    NIVEAU = static_cast<std::int16_t>(NIVEAU + 1);
    Caption = "Bramlo niveau " + std::to_string(NIVEAU);
    VIT = 100;
    Line1.Visible = false;
    PLACE(carre, fieldStart);
    PLACE(*this, windowStart);
    PLACE(tovrin, headStart);
    placeStartGeometry();
    SCORE = 0;
    lblscore.Caption = "0";
    for (int i = 1; i <= segmentCount; ++i)
        history[i] = 0;
    if (NIVEAU >= 1 && NIVEAU <= levelCount)
        (this->*levelProcedures[static_cast<std::size_t>(NIVEAU - 1)])();
    PLACEBONUS();
}

void Form1::PLACEBONUS()
{
    do {
        BONUSX = static_cast<std::int16_t>(bonusColumns * toolkit_.Rnd() + 1);
        BONUSY = static_cast<std::int16_t>(bonusRows * toolkit_.Rnd() + 1);
        bonus.Left = bonusLeftOf(BONUSX);
        bonus.Top = bonusTopOf(BONUSY);
    } while (!BONNEPLACE());
}

bool Form1::BONNEPLACE()
{
    // The test point is where the head's centre stands when the head is on the bonus.
    const int x = bonus.Left + 100;
    const int y = bonus.Top + 100;
    for (int i = 1; i <= barCount; ++i)
        if (insideBar(obs(i), x, y))
            return false;
    return true;
}

} // namespace game
