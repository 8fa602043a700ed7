// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The obstacle bars and the bonus glyph of each of the ten levels, as data.

#include "game/toolkit.h"

#include <array>
#include <optional>
#include <string_view>

namespace game {

constexpr int levelCount = 10;
constexpr int barCount = 16;

/// A level's bars, obs1 first; a bar all zero is out of play.
using Bars = std::array<Rect, barCount>;

/// Throws std::out_of_range outside 1..levelCount, as glyphOf() does.
const Bars& barsOf(int level);

/// The glyph that level 1..levelCount gives the bonus; none where the level keeps the previous one.
std::optional<std::string_view> glyphOf(int level);

} // namespace game
