#pragma once
// The one key table of the game: a key pressed, as any platform can describe
// it, and the characters that it hands to the game window's KeyPress.

#include <string>

namespace game {

/// A key pressed, in terms every platform can give.
struct Key {
    /// What the key types on the player's layout, as the platform says (UTF-16);
    /// empty when it types nothing at once (Shift, F1, a dead key, the keypad with NumLock off).
    std::u16string text;

    /// Where the key is, when the platform knows it.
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
    /// AltGr (ISO level 3), which types the third symbol of a key on European
    /// layouts; some platforms report it as Ctrl and Alt held together, so it overrides both.
    bool altGr = false;
};

/// The UTF-16 units that the key hands to the game, one KeyPress each; empty
/// when the key is no key press at all (the game never sees it).
///
/// - A chord with Ctrl, Alt or Meta (AltGr is none of them) is a shortcut of
///   the desktop or the browser, not a key of the game.
/// - A key of the top row pressed without Shift that types no ASCII digit (AZERTY types
///   & é " ' ( - è _ ç à there, also with Caps Lock) gives the digit printed on it.
/// - Otherwise the key's own text (the main row, the keypad with NumLock on).
/// - Otherwise the digit of an arrow (8, 6, 4, 2) or of a keypad key (NumLock off:
///   the keypad's Home, End, Page Up, Page Down, Insert and Clear type their digit).
std::u16string gameCharacters(const Key& key);

} // namespace game
