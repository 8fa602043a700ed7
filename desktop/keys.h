#pragma once
// A Qt key event described in the game's terms (game/keys.h), which decide
// what it hands to the game. Pure, so a test checks the translation without a window.

#include "game/keys.h"

#include <QString>
#include <Qt>

namespace desktop {

/// The XKB keycodes of the top row's digit keys, printed 1 to 9 then 0: the
/// place of the key on the keyboard, whatever the layout. Qt's xcb and wayland
/// platforms give them as QKeyEvent::nativeScanCode().
inline constexpr quint32 topRowFirstKeycode = 10;
inline constexpr quint32 topRowLastKeycode = 19;

/// The key as the game describes it: the text it types; its place, from its
/// keycode `nativeScanCode` (0 when the platform gives none) for the top row,
/// from Qt::KeypadModifier and the key for the keypad (NumLock off, its keys
/// arrive as Home, Up, Clear... with no text), from the key for the arrows;
/// Shift, Ctrl, Alt, Meta, and AltGr (Qt::GroupSwitchModifier).
game::Key keyOf(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeScanCode = 0);

} // namespace desktop
