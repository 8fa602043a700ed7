// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels.h"

#include <stdexcept>

namespace game {
namespace {

/// One rectangle that a bar takes over a run of levels.
struct Placement {
    int bar;
    Rect rect;
    int firstLevel, lastLevel;
};

// Every place a bar takes; at any level not listed, the bar is out of play.
constexpr Placement placements[] = {
    {1, {2800, 2000, 100, 2000}, 2, 2},    {1, {2800, 2000, 200, 2000}, 3, 10},  {2, {4800, 2000, 100, 2000}, 2, 2},
    {2, {4800, 2000, 200, 2000}, 3, 10},   {3, {3000, 3800, 2000, 200}, 3, 10},  {4, {2900, 1600, 2000, 200}, 4, 4},
    {4, {2800, 1800, 1500, 200}, 5, 7},    {4, {2800, 1800, 1600, 200}, 8, 10},  {5, {3800, 3800, 200, 1800}, 5, 10},
    {6, {3800, 600, 200, 1200}, 6, 10},    {7, {1300, 2800, 1500, 200}, 7, 7},   {7, {1400, 2800, 1600, 200}, 8, 10},
    {8, {4800, 2800, 1600, 200}, 8, 10},   {9, {900, 1000, 1600, 100}, 9, 10},   {10, {4800, 5200, 1600, 100}, 9, 9},
    {10, {4900, 5200, 1600, 100}, 10, 10}, {11, {900, 5200, 1600, 100}, 10, 10}, {12, {4900, 1000, 1600, 100}, 10, 10},
    {13, {1600, 400, 100, 1400}, 9, 10},   {14, {5600, 4600, 100, 1400}, 9, 10}, {15, {5600, 400, 100, 1400}, 10, 10},
    {16, {1600, 4600, 100, 1400}, 10, 10},
};

constexpr std::array<Bars, levelCount> levelBars = [] {
    std::array<Bars, levelCount> table{};
    for (const Placement& p : placements)
        for (int level = p.firstLevel; level <= p.lastLevel; ++level)
            table[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(p.bar - 1)] = p.rect;
    return table;
}();

// Level 9 sets no glyph: it keeps the "¤" of level 8, the only way in.
constexpr std::array<std::string_view, levelCount> glyphs{"Ø", "§", "×", "×", "Ø", "§", "×", "¤", "", "¤"};

void checkLevel(int level)
{
    if (level < 1 || level > levelCount)
        throw std::out_of_range("no bars for this level");
}

} // namespace

const Bars& barsOf(int level)
{
    checkLevel(level);
    return levelBars[static_cast<std::size_t>(level - 1)];
}

std::optional<std::string_view> glyphOf(int level)
{
    checkLevel(level);
    const std::string_view glyph = glyphs[static_cast<std::size_t>(level - 1)];
    if (glyph.empty())
        return std::nullopt;
    return glyph;
}

} // namespace game
