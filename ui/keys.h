#pragma once
// What a key typed in the game window types for the game. Pure, so a test
// checks the whole table without a window.

#include <QString>
#include <Qt>

namespace ui {

/// The XKB keycodes of the top row's digit keys, printed 1 to 9 then 0: the
/// place of the key on the keyboard, whatever the layout. Qt's xcb and wayland
/// platforms give them as QKeyEvent::nativeScanCode().
inline constexpr quint32 topRowFirstKeycode = 10;
inline constexpr quint32 topRowLastKeycode = 19;

/// The characters that a key press hands to the game, one KeyPress each.
/// A key of the top row pressed without Shift, Ctrl or Alt that types no digit
/// (the AZERTY row types & é " ' ( - è _ ç à there) gives the digit printed on
/// it, found by its keycode `nativeScanCode` (0 when the platform gives none).
/// Otherwise the key's own text when it types one (the main row, the keypad
/// with NumLock on); otherwise the digit that the key stands for on the keypad
/// with NumLock off (the keypad's arrows, Home, End, Page Up, Page Down, Insert
/// and Clear, which arrive with Qt::KeypadModifier and no text); otherwise, for
/// the arrow keys, the steering digit of their direction, 8, 6, 4 or 2. Any
/// other key that types nothing gives an empty text: it is no key press at all.
QString typedText(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeScanCode = 0);

} // namespace ui
