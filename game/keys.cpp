// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/keys.h"

namespace game {
namespace {

bool isAsciiDigit(const std::u16string& text) { return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'; }

std::u16string digit(int value) { return std::u16string(1, static_cast<char16_t>(u'0' + value)); }

} // namespace

std::u16string gameCharacters(const Key& key)
{
    const bool ctrl = key.ctrl && !key.altGr;
    const bool alt = key.alt && !key.altGr;
    if (ctrl || alt || key.meta)
        return {};
    // The help names the digits printed on the keys, so an unshifted top row steers by them whatever it
    // types; shifted, it types as any other key (its symbols on QWERTY, its digits on AZERTY).
    if (key.place == Key::Place::TopRow && key.position >= 0 && key.position <= 9 && !key.shift &&
        !isAsciiDigit(key.text))
        return digit((key.position + 1) % 10);
    if (!key.text.empty())
        return key.text;
    // With NumLock off the keypad still types the digit printed on each key, so that
    // every key of it closes the key gate as it does with NumLock on.
    if ((key.place == Key::Place::Arrow || key.place == Key::Place::Keypad) && key.position >= 0 && key.position <= 9)
        return digit(key.position);
    return {};
}

} // namespace game
