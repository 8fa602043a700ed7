#include "ui/keys.h"

namespace ui {

QString typedText(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!text.isEmpty())
        return text;
    // The arrows of the keypad and of the arrow block point the same way.
    switch (key) {
    case Qt::Key_Up: return QStringLiteral("8");
    case Qt::Key_Right: return QStringLiteral("6");
    case Qt::Key_Left: return QStringLiteral("4");
    case Qt::Key_Down: return QStringLiteral("2");
    default: break;
    }
    if (!modifiers.testFlag(Qt::KeypadModifier))
        return {};
    // The rest of the keypad with NumLock off types the digit printed on the key,
    // as it would with NumLock on, so it closes the key gate the same way.
    switch (key) {
    case Qt::Key_Insert: return QStringLiteral("0");
    case Qt::Key_End: return QStringLiteral("1");
    case Qt::Key_PageDown: return QStringLiteral("3");
    case Qt::Key_Clear: return QStringLiteral("5");
    case Qt::Key_Home: return QStringLiteral("7");
    case Qt::Key_PageUp: return QStringLiteral("9");
    default: return {};
    }
}

} // namespace ui
