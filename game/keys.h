// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one key table of the game: a key as any platform describes it, and the characters it hands to KeyPress.

#include <string>

namespace game {

struct Key {
    /// What the key types on the player's layout, as the platform says (UTF-16);
    /// empty when it types nothing at once (Shift, F1, a dead key, the keypad with NumLock off).
    std::u16string text;

    enum class Place {
        Unknown, ///< anywhere else, or the platform cannot tell
        TopRow,  ///< the top row's digit keys; `position` 0..9 from the left, printed 1..9 then 0
        Arrow,   ///< the arrow block, or the keypad's arrows; `position` one of the arrows below
        Keypad,  ///< the numeric keypad's digit keys; `position` the digit printed on it, 0..9
    };
    Place place = Place::Unknown;
    int position = 0;

    /// The arrows, as `position` of Place::Arrow.
    static constexpr int up = 8, right = 6, left = 4, down = 2;

    bool shift = false, ctrl = false, alt = false, meta = false;
    /// AltGr (ISO level 3): overrides ctrl and alt, which some platforms report with it.
    bool altGr = false;
};

/// The UTF-16 units that the key hands to the game, one KeyPress each, by the first rule that applies:
/// - none for a chord with Ctrl, Alt or Meta (AltGr is none of them): a shortcut of the desktop or the browser;
/// - the digit printed on a top-row key pressed without Shift that types no ASCII digit (AZERTY);
/// - the key's own text;
/// - the digit of an arrow (8, 6, 4, 2) or of a keypad key with NumLock off; else none.
std::u16string gameCharacters(const Key& key);

} // namespace game
