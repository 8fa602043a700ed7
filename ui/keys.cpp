#include "ui/keys.h"

namespace ui {
namespace {

bool isAsciiDigit(const QString& text)
{
    return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

} // namespace

QString typedText(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeScanCode)
{
    // The help names the digits printed on the keys. Where the top row types
    // something else unshifted (AZERTY, also with Caps Lock), its keys still
    // steer by what is printed on them. Shifted, the row keeps its symbols on
    // QWERTY (and types its digits on AZERTY), as any other key would.
    constexpr Qt::KeyboardModifiers chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (nativeScanCode >= topRowFirstKeycode && nativeScanCode <= topRowLastKeycode && !(modifiers & chords) &&
        !isAsciiDigit(text))
        return nativeScanCode == topRowLastKeycode
                   ? QStringLiteral("0")
                   : QString(QChar(u'1' + static_cast<char16_t>(nativeScanCode - topRowFirstKeycode)));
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
