// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play loop: one tick of the game clock, the steering keys, and the move of the head and the trail.

#include "game/form1.h"

namespace game {
namespace {

constexpr std::int16_t key8 = '8', key6 = '6', key4 = '4', key5 = '5', key2 = '2';

// A heading of 0 leaves the object where it is: a segment that has not started to follow yet.
void step(Rect& object, std::int16_t heading, std::int16_t VIT)
{
    const Offset move = stepOf(heading, VIT);
    object.Left += move.dx;
    object.Top += move.dy;
}

} // namespace

void Form1::Timer1_Timer()
{
    BOUGE(VIT, dir, DIRECTION);
    Variant VIE;
    CONTACT(DIRECTION, dir, VIE, SCORE, SCORETOTAL);
    TOUCHELIBRE = trueFlag;
    MANGER(bonus, tovrin, SCORE, NIVEAU);
}

void Form1::Form_KeyPress(std::int16_t& KeyAscii)
{
    if (TOUCHELIBRE == falseFlag)
        return;
    // Any key closes the gate until the next tick, steering or not.
    TOUCHELIBRE = falseFlag;
    // Never straight back: each turn applies only when the head is not heading the other way.
    if (KeyAscii == key8 && DIRECTION != headingDown)
        DIRECTION = headingUp;
    if (KeyAscii == key6 && DIRECTION != headingLeft)
        DIRECTION = headingRight;
    if (KeyAscii == key4 && DIRECTION != headingRight)
        DIRECTION = headingLeft;
    if ((KeyAscii == key5 || KeyAscii == key2) && DIRECTION != headingUp)
        DIRECTION = headingDown;
}

void Form1::BOUGE(std::int16_t& stepLength, Directions& history, std::int16_t& heading)
{
    step(tovrin, heading, stepLength);
    // Segment i repeats the move the head made i ticks ago; all moves read the
    // history as it stood before this tick's shift.
    for (int i = 1; i <= segmentCount; ++i)
        step(Q(i), history[i], stepLength);
    for (int i = segmentCount - 1; i >= 1; --i)
        history[i + 1] = history[i];
    history[1] = heading;
}

} // namespace game
