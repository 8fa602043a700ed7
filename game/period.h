#pragma once
// The period of the game clock, read from what the player typed in the speed dialog.

#include <string_view>

namespace game {

/// The leading number of the text, rounded to the nearest whole number (halves away
/// from zero), in milliseconds. Blanks before it are skipped; either "." or "," may
/// separate the decimals; an exponent is read. A text that does not begin with a
/// number gives 0, a stopped clock. The result is clamped to what the clock accepts,
/// 0 to 2147483647: a negative period stops the clock, a huge one is as good as stopped.
int readPeriod(std::string_view text);

} // namespace game
