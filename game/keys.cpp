#include "game/keys.h"

namespace game {
namespace {

bool isAsciiDigit(const std::u16string& text) { return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'; }

std::u16string digit(int value) { return std::u16string(1, static_cast<char16_t>(u'0' + value)); }

} // namespace

std::u16string gameCharacters(const Key& key)
{
    // AltGr arrives as Ctrl and Alt on some platforms: it types, it is no shortcut.
    const bool ctrl = key.ctrl && !key.altGr;
    const bool alt = key.alt && !key.altGr;
    if (ctrl || alt || key.meta)
        return {};
    // The help names the digits printed on the keys. Where the top row types
    // something else unshifted, its keys still steer by what is printed on them.
    // Shifted, the row keeps its symbols on QWERTY (and types its digits on
    // AZERTY), as any other key would.
    if (key.place == Key::Place::TopRow && key.position >= 0 && key.position <= 9 && !key.shift &&
        !isAsciiDigit(key.text))
        return digit((key.position + 1) % 10);
    if (!key.text.empty())
        return key.text;
    // The arrows of the keypad and of the arrow block point the way of their digit;
    // the rest of the keypad with NumLock off types the digit printed on the key,
    // as it would with NumLock on, so it closes the key gate the same way.
    if ((key.place == Key::Place::Arrow || key.place == Key::Place::Keypad) && key.position >= 0 && key.position <= 9)
        return digit(key.position);
    return {};
}

} // namespace game
