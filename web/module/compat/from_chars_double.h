// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Debian's Emscripten has std::from_chars for integers only: the web build includes this header first in
// every file (the top CMakeLists.txt), so game/period.cpp builds unchanged. WebAssembly's C library knows no
// locale, so strtod reads the "." as from_chars does. Drop this file once Emscripten's libc++ has the overload.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {
/// The number at [first, last) in the plain decimal form (sign, digits, ".", exponent).
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first)
        return {first, errc::invalid_argument};
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range}; // value left as it was
    value = v;
    return {stop, errc{}};
}
} // namespace std
#endif
