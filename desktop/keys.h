// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Qt key event in the game's terms (game/keys.h); pure, so a test checks it without a window.

#include "game/keys.h"

#include <QString>
#include <Qt>

namespace desktop {

/// The XKB keycodes of the top row's digit keys, printed 1 to 9 then 0, whatever the layout;
/// Qt's xcb and wayland platforms give them as QKeyEvent::nativeScanCode().
inline constexpr quint32 topRowFirstKeycode = 10;
inline constexpr quint32 topRowLastKeycode = 19;

/// The key's place comes from `nativeScanCode` (0: none) for the top row, from Qt::KeypadModifier for the
/// keypad (with NumLock off its keys come as Home, Up, Clear... with no text), from the key for the arrows;
/// AltGr is Qt::GroupSwitchModifier.
game::Key keyOf(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeScanCode = 0);

} // namespace desktop
