// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/period.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// The parts of a leading number, as ASCII digits.
struct Number {
    bool negative = false;
    std::string whole, decimals;
    std::string exponent; ///< with its sign, empty when none

    double value() const
    {
        std::string text = (negative ? "-" : "") + (whole.empty() ? "0" : whole);
        if (!decimals.empty())
            text += '.' + decimals;
        if (!exponent.empty())
            text += 'e' + exponent;
        double v = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc::result_out_of_range)
            v = orderOfMagnitude() > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
        return v;
    }

    /// Roughly log10 of the magnitude; only its sign matters, past what a double holds.
    long long orderOfMagnitude() const
    {
        // An exponent past 2^40 counts as 2^40: far past what a double holds, and far
        // enough from the limits of long long that adding the digits cannot overflow.
        constexpr long long far = 1LL << 40;
        long long e = 0;
        if (!exponent.empty()) {
            const char* first = exponent.data() + (exponent.front() == '+' ? 1 : 0);
            if (std::from_chars(first, exponent.data() + exponent.size(), e).ec == std::errc::result_out_of_range ||
                e > far || e < -far)
                e = exponent.front() == '-' ? -far : far;
        }
        const std::size_t significant = whole.find_first_not_of('0');
        if (significant != std::string::npos)
            return static_cast<long long>(whole.size() - significant) + e;
        return e - static_cast<long long>(decimals.find_first_not_of('0'));
    }
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    /// The leading number of the text, or nothing when it does not begin with one.
    std::optional<Number> number()
    {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
        Number n;
        if (accept('-'))
            n.negative = true;
        else
            accept('+');
        n.whole = digits();
        // "7." is a number, and so is "7.e2": the separator needs no decimals after it.
        if (accept('.') || accept(','))
            n.decimals = digits();
        if (n.whole.empty() && n.decimals.empty())
            return std::nullopt;
        if (const std::size_t mark = at_; accept('e') || accept('E')) {
            std::string sign;
            if (peek('+') || peek('-'))
                sign = text_[at_++];
            const std::string power = digits();
            if (power.empty())
                at_ = mark;
            else
                n.exponent = sign + power;
        }
        return n;
    }

private:
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool accept(char c) { return peek(c) ? (++at_, true) : false; }
    std::string digits()
    {
        const std::size_t from = at_;
        while (at_ < text_.size() && isDigit(text_[at_]))
            ++at_;
        return std::string(text_.substr(from, at_ - from));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

int readPeriod(std::string_view text)
{
    const std::optional<Number> number = Scanner(text).number();
    if (!number)
        return 0;
    const double rounded = std::round(number->value());
    constexpr int largest = std::numeric_limits<int>::max();
    if (!(rounded > 0))
        return 0;
    if (rounded >= static_cast<double>(largest))
        return largest;
    return static_cast<int>(rounded);
}

} // namespace game
