// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The period typed in the speed dialog.

#include "game/period.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct PeriodCase {
    std::string text;
    int period;
};

TEST(Period, LeadingNumberRoundedAndClampedToWhatTheClockAccepts)
{
    constexpr int largest = std::numeric_limits<int>::max();
    const PeriodCase cases[] = {
        {"100", 100},
        {"50", 50},
        {"1000", 1000},
        {"abc", 0},
        {"", 0},
        {"12.6", 13},
        {"12.4", 12},
        {"12.5", 13},
        {"12,6", 13},
        {"50abc", 50},
        {" 7", 7},
        {"\t 7 ", 7},
        {"+8", 8},
        {"-5", 0},
        {"-0.4", 0},
        {".6", 1},
        {"7.", 7},
        {"7.e2", 700},
        {"1,E+1x", 10},
        {".e2", 0},
        {"1e2", 100},
        {"1E+2x", 100},
        {"2e", 2},
        {"2e-", 2},
        {"5e-1", 1},
        {"1e-400", 0},
        {"99999999999", largest},
        {"2147483647", largest},
        {"2147483646.6", largest},
        {"2147483646", largest - 1},
        {"1e400", largest},
        {"-1e400", 0},
        {std::string(5000, '9'), largest},
        {"0." + std::string(400, '0') + "1", 0},
        {"1" + std::string(400, '0') + "e-1", largest},
        {"\xd9\xa5\xd9\xa0", 0},         // "٥٠": digits of another script are not read
        {"\xef\xbc\x95\xef\xbc\x90", 0}, // "５０": full-width digits likewise
        {"- 5", 0},
        {"1 000", 1},
        {"0x10", 0}, // no hexadecimal: the 0 before the x
        {"1,5e1", 15},
        {"+-5", 0},
        // Blanks, a sign and a decimal comma together: the number starts after the blanks and the sign, and
        // its whole part is the digits before the comma alone.
        {" 7,5", 8},
        {"+0,5", 1},
        {"\t+12,5 ", 13},
        {"  +7,49", 7},
        {" -0,5", 0},
        {" \t-7,5", 0},
        {" +1,5e1", 15},
        {"  ,5", 1},
        {"e5", 0},
        {".", 0},
        {std::string("\xc2\xa0") + "7", 0}, // a no-break space is no blank
        {"1e2147483648", largest},          // an exponent beyond 32 bits
        {"1e9223372036854775807", largest}, // the largest exponent of 64 bits, and one more digit
        {"12e+9223372036854775807", largest},
        {"0.1e-9223372036854775808", 0},
        {"0.01e-9223372036854775808", 0}, // the smallest exponent of 64 bits, less a leading zero of the decimals
        {"1e-9223372036854775808", 0},
        {std::string(32, '9') + "e-30", 100},
        {"\r\n7", 7},
        {"\v7", 0}, // blanks are space, tab, CR and LF alone
        {"\f7", 0},
        {std::string("\x01") + "7", 0},
        {"      2.e5", 200000}, // a point without decimals, then the exponent, after blanks
        {"0.1e400", largest},
        {"0.0001e+400", largest}, // the sign and the leading zeros of the decimals count
        {"0." + std::string(499, '0') + "1e100", 0},
        {std::string(400, '0') + "1e-400", 0}, // leading zeros of the whole part do not
        // Exponents beyond 64 bits: only their sign matters.
        {"1e+99999999999999999999", largest},
        {"1e99999999999999999999", largest},
        {"1e-99999999999999999999", 0},
        {"100e-99999999999999999999", 0},
        {"0.00001e+99999999999999999999", largest},
        {"-1e+99999999999999999999", 0},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(game::readPeriod(c.text), c.period) << '"' << c.text.substr(0, 40) << '"';
}

TEST(Period, AViewOfBlanksIsReadToItsEndAndNoFurther)
{
    // What lies past the end of the view must not be read: here a blank and a digit.
    const std::string_view blanks = std::string_view("    7").substr(0, 3);
    EXPECT_EQ(game::readPeriod(blanks), 0);
    const std::array<char, 3> bare{' ', '\t', ' '}; // nothing after it: a sanitizer sees any read past it
    EXPECT_EQ(game::readPeriod({bare.data(), bare.size()}), 0);
}

} // namespace
