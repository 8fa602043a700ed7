// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the speed text: any bytes typed in the speed dialog give a period
// from 0 to 2147483647 milliseconds, never a crash or a read past the text,
// and the same period as a plain reading of the rule, written here on its own:
//
//   The leading number of the text, converted to the nearest whole number.
//   Blanks (space, tab, CR, LF) before it are skipped. A number is
//       [+|-] ( digits [ sep [digits] ] | sep digits ) [ (e|E) [+|-] digits ]
//   with "." or "," for sep, the longest such start of what follows the
//   blanks. A text that does not begin with a number reads as 0. The number
//   is the nearest double to what was typed; halves round away from zero;
//   a period below 0 stops the clock (0) and one past the clock's largest is
//   its largest.

#include "game/period.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr int largest = std::numeric_limits<int>::max();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return '0' <= c && c <= '9'; }

/// The period by the rule above: the number's text found by hand, its value by the C library.
int modelPeriod(std::string_view text)
{
    const auto at = [text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto digitsFrom = [&](std::size_t i) {
        std::size_t end = i;
        while (isDigit(at(end)))
            ++end;
        return end;
    };

    std::size_t i = 0;
    while (isBlank(at(i)))
        ++i;

    std::string number; // the number in the C library's own spelling
    if (at(i) == '+' || at(i) == '-')
        number += text[i++];
    const std::size_t wholeEnd = digitsFrom(i);
    const bool hasWhole = wholeEnd > i;
    number += hasWhole ? std::string(text.substr(i, wholeEnd - i)) : "0";
    i = wholeEnd;
    if (at(i) == '.' || at(i) == ',') {
        const std::size_t decimalsEnd = digitsFrom(i + 1);
        const bool hasDecimals = decimalsEnd > i + 1;
        if (hasWhole || hasDecimals) {
            number += '.';
            number += text.substr(i + 1, decimalsEnd - i - 1);
            i = decimalsEnd;
        }
        if (!hasWhole && !hasDecimals)
            return 0;
    } else if (!hasWhole) {
        return 0;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        const std::size_t powerEnd = digitsFrom(j);
        if (powerEnd > j)
            number += 'e' + std::string(text.substr(i + 1, powerEnd - i - 1));
    }

    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr); // out of range: ±HUGE_VAL or a tiny number
    if (!(value >= 0.5))
        return 0;
    double whole = std::floor(value);
    if (value - whole >= 0.5) // exact: a double minus its floor loses nothing
        whole += 1;
    return whole >= largest ? largest : static_cast<int>(whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader sees the fuzzer's own buffer, so that a read past its end is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int period = game::readPeriod(text);
    const int expected = modelPeriod(text);
    if (period < 0 || period != expected) {
        std::fprintf(stderr, "the speed text \"%.*s\" (%zu bytes) gives the period %d, not %d\n",
                     static_cast<int>(size < 200 ? size : 200), text.data(), size, period, expected);
        std::abort();
    }
    return 0;
}
