// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/keys.h"

namespace desktop {
namespace {

/// The digit printed on a key of the keypad, as Qt names it with NumLock on or off; -1 for none.
int keypadDigit(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return -1;
    }
}

/// The arrow a key is, as game::Key names it; -1 for none.
int arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return game::Key::up;
    case Qt::Key_Right: return game::Key::right;
    case Qt::Key_Left: return game::Key::left;
    case Qt::Key_Down: return game::Key::down;
    default: return -1;
    }
}

} // namespace

game::Key keyOf(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeScanCode)
{
    game::Key k;
    k.text = text.toStdU16String();
    if (nativeScanCode >= topRowFirstKeycode && nativeScanCode <= topRowLastKeycode) {
        k.place = game::Key::Place::TopRow;
        k.position = static_cast<int>(nativeScanCode - topRowFirstKeycode);
    } else if (const int digit = keypadDigit(key); modifiers.testFlag(Qt::KeypadModifier) && digit >= 0) {
        k.place = game::Key::Place::Keypad;
        k.position = digit;
    } else if (const int arrow = arrowOf(key); arrow >= 0) {
        k.place = game::Key::Place::Arrow;
        k.position = arrow;
    }
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier);
    k.alt = modifiers.testFlag(Qt::AltModifier);
    k.meta = modifiers.testFlag(Qt::MetaModifier);
    k.altGr = modifiers.testFlag(Qt::GroupSwitchModifier);
    return k;
}

} // namespace desktop
