// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field's facts that the rules, the tests' players and the benchmarks share.

#include "game/toolkit.h"

#include <cstdint>

namespace game {

/// The game's Booleans are 16-bit: true is -1, false is 0, any non-zero value counts as true.
constexpr std::int16_t trueFlag = -1;
constexpr std::int16_t falseFlag = 0;

/// Heading codes, the keypad digits that point that way; 0 in the history means "stays".
constexpr std::int16_t headingUp = 8, headingRight = 6, headingLeft = 4, headingDown = 2;

/// A move on the field, in twips.
struct Offset {
    int dx = 0, dy = 0;
};

/// The move of one step of `length` twips with a heading code; none for 0 (or any other code).
constexpr Offset stepOf(std::int16_t heading, int length)
{
    switch (heading) {
    case headingUp: return {0, -length};
    case headingRight: return {length, 0};
    case headingLeft: return {-length, 0};
    case headingDown: return {0, length};
    default: return {};
    }
}

/// The bonus cells: columns 1..68 and rows 1..58.
constexpr int bonusColumns = 68;
constexpr int bonusRows = 58;
/// Where the bonus stands on a cell, in twips.
constexpr int bonusLeftOf(int column) { return 200 + 100 * column; }
constexpr int bonusTopOf(int row) { return 200 + 100 * row; }
/// Where the bonus goes once the trail is complete: right of the client area, never seen, never reached.
constexpr int bonusOutOfReach = 15000;

/// Where every level starts, in PLACE's order (Height, Left, Top, Width); each
/// trail segment is parked under the head, on the same centre.
constexpr Rect fieldStart = placed(6100, 100, 100, 7100);
constexpr Rect windowStart = placed(6800, 1500, 1500, 9000);
constexpr Rect headStart = placed(200, 1000, 3000, 200);
constexpr Rect segmentStart = placed(100, 1050, 3050, 100);
/// The gate's ends in the top wall, from (X1, Y1) to (X2, Y2).
constexpr int gateX1 = 3600, gateY1 = 100, gateX2 = 3800, gateY2 = 100;
constexpr int scoreLabelsLeft = 7300;

inline void PLACE(Rect& O, const Rect& at) { PLACE(O, at.Height, at.Left, at.Top, at.Width); }

/// True when a point lies on a bar, its edges included.
constexpr bool insideBar(int left, int top, int width, int height, double x, double y)
{
    return top <= y && y <= top + height && left <= x && x <= left + width;
}
constexpr bool insideBar(const Rect& bar, double x, double y)
{
    return insideBar(bar.Left, bar.Top, bar.Width, bar.Height, x, y);
}

} // namespace game
