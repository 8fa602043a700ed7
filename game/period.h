// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The period of the game clock, read from what the player typed in the speed dialog.

#include <string_view>

namespace game {

/// The text's leading number in milliseconds, rounded half away from zero: blanks before it skipped, "." or
/// "," before the decimals, an exponent read. No number gives 0, a stopped clock; the result is clamped to
/// 0..INT_MAX, what the clock accepts (a negative period stops it, a huge one is as good as stopped).
int readPeriod(std::string_view text);

} // namespace game
