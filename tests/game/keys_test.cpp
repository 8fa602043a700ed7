// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key table: what a key, described as any platform describes it, hands to the game.

#include "game/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Place = game::Key::Place;

struct Mods {
    bool shift = false, ctrl = false, alt = false, meta = false, altGr = false;
};
constexpr Mods none{};
constexpr Mods shift{true};
constexpr Mods ctrl{false, true};
constexpr Mods alt{false, false, true};
constexpr Mods meta{false, false, false, true};
constexpr Mods altGr{false, false, false, false, true};
constexpr Mods altGrAsCtrlAlt{false, true, true, false, true}; // as Windows reports AltGr

struct Case {
    const char* what;
    std::u16string text;
    Place place;
    int position;
    Mods mods;
    std::u16string gives;
};

game::Key keyOf(const Case& c)
{
    game::Key key;
    key.text = c.text;
    key.place = c.place;
    key.position = c.position;
    key.shift = c.mods.shift;
    key.ctrl = c.mods.ctrl;
    key.alt = c.mods.alt;
    key.meta = c.mods.meta;
    key.altGr = c.mods.altGr;
    return key;
}

const Case cases[] = {
    // French AZERTY, top row unshifted: & é " ' ( - è _ ç à over 1 to 0, the digit printed on the key.
    {"azerty 1", u"&", Place::TopRow, 0, none, u"1"},
    {"azerty 2", u"é", Place::TopRow, 1, none, u"2"},
    {"azerty 3", u"\"", Place::TopRow, 2, none, u"3"},
    {"azerty 4", u"'", Place::TopRow, 3, none, u"4"},
    {"azerty 5", u"(", Place::TopRow, 4, none, u"5"},
    {"azerty 6", u"-", Place::TopRow, 5, none, u"6"},
    {"azerty 7", u"è", Place::TopRow, 6, none, u"7"},
    {"azerty 8", u"_", Place::TopRow, 7, none, u"8"},
    {"azerty 9", u"ç", Place::TopRow, 8, none, u"9"},
    {"azerty 0", u"à", Place::TopRow, 9, none, u"0"},
    // Caps Lock leaves the symbols and capitalises the letters: still the printed digit.
    {"azerty caps lock 2", u"É", Place::TopRow, 1, none, u"2"},
    // Shift types the digits on AZERTY.
    {"azerty shift 8", u"8", Place::TopRow, 7, shift, u"8"},
    {"azerty shift 5", u"5", Place::TopRow, 4, shift, u"5"},
    // AltGr types the key's third symbol: the printed digit all the same.
    {"azerty altgr 8", u"\\", Place::TopRow, 7, altGr, u"8"},
    {"azerty altgr 8, as Ctrl and Alt", u"\\", Place::TopRow, 7, altGrAsCtrlAlt, u"8"},
    {"belgian 6", u"§", Place::TopRow, 5, none, u"6"},
    {"dead key on the top row", u"", Place::TopRow, 3, none, u"4"},
    // A top row that types digits of its own order (as some programmers' layouts do): the digit typed.
    {"top row typing another digit", u"7", Place::TopRow, 1, none, u"7"},
    {"top row typing another digit, 0", u"0", Place::TopRow, 4, none, u"0"},
    {"top row typing another digit, 9", u"9", Place::TopRow, 0, none, u"9"},
    {"top row typing a digit and more", u"7\u0301", Place::TopRow, 1, none, u"2"},
    // QWERTY and QWERTZ: the row types its digits; shifted, its symbols, which do not steer.
    {"qwerty 8", u"8", Place::TopRow, 7, none, u"8"},
    {"qwerty 0", u"0", Place::TopRow, 9, none, u"0"},
    {"qwerty shift 8", u"*", Place::TopRow, 7, shift, u"*"},
    {"qwertz shift 8", u"(", Place::TopRow, 7, shift, u"("},
    // A chord with Ctrl, Alt or Meta is a shortcut: nothing for the game.
    {"ctrl 8 on the top row", u"\x1f", Place::TopRow, 7, ctrl, u""},
    {"alt 8 on the top row", u"_", Place::TopRow, 7, alt, u""},
    {"meta 8 on the top row", u"_", Place::TopRow, 7, meta, u""},
    {"ctrl a", u"\x01", Place::Unknown, 0, ctrl, u""},
    {"ctrl arrow up", u"", Place::Arrow, game::Key::up, ctrl, u""},
    {"alt keypad 8", u"8", Place::Keypad, 8, alt, u""},
    {"altgr e", u"€", Place::Unknown, 0, altGrAsCtrlAlt, u"€"},
    // Keys off the top row type what they type.
    {"letter", u"a", Place::Unknown, 0, none, u"a"},
    {"azerty ù", u"ù", Place::Unknown, 0, none, u"ù"},
    {"enter", u"\r", Place::Unknown, 0, none, u"\r"},
    {"two units", u"😀", Place::Unknown, 0, none, u"😀"},
    {"no place known, underscore", u"_", Place::Unknown, 0, none, u"_"},
    // The keypad: with NumLock on its text, with NumLock off the digit printed on the key.
    {"keypad 8, NumLock on", u"8", Place::Keypad, 8, none, u"8"},
    {"keypad 8, NumLock off", u"", Place::Keypad, 8, none, u"8"},
    {"keypad 5, NumLock off", u"", Place::Keypad, 5, none, u"5"},
    {"keypad 0, NumLock off", u"", Place::Keypad, 0, none, u"0"},
    {"keypad 7, NumLock off", u"", Place::Keypad, 7, none, u"7"},
    {"keypad 9, NumLock off", u"", Place::Keypad, 9, none, u"9"},
    // The arrows steer like 8, 6, 4 and 2, Shift or not.
    {"arrow up", u"", Place::Arrow, game::Key::up, none, u"8"},
    {"arrow right", u"", Place::Arrow, game::Key::right, none, u"6"},
    {"arrow left", u"", Place::Arrow, game::Key::left, none, u"4"},
    {"arrow down", u"", Place::Arrow, game::Key::down, shift, u"2"},
    // A place without a key number known to it gives no digit.
    {"arrow, no number", u"", Place::Arrow, -1, none, u""},
    {"keypad, no number", u"", Place::Keypad, -1, none, u""},
    {"keypad, past 9", u"", Place::Keypad, 10, none, u""},
    {"top row, no number", u"_", Place::TopRow, -1, none, u"_"},
    {"top row, past 9", u"_", Place::TopRow, 10, none, u"_"},
    // Keys that type nothing are no key press.
    {"shift alone", u"", Place::Unknown, 0, shift, u""},
    {"F1", u"", Place::Unknown, 0, none, u""},
};

TEST(Keys, EachKeyHandsTheGameWhatTheTableSays)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::gameCharacters(keyOf(c)), c.gives);
    }
}

} // namespace
