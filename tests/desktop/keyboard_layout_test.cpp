// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys printed 8, 6, 4, 2 and 5 steer on every keyboard layout: what a key
// hands to the game by its keycode, its modifiers and the text it types.

#include "tests/desktop/test_main.h"
#include "desktop/form2.h"
#include "game_on_view.h"
#include "desktop/keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

/// A game::Key in a few words: its place and position, then the modifiers held.
QString described(const game::Key& key)
{
    static const char* const places[] = {"elsewhere", "top row", "arrow", "keypad"};
    QString s = QString::fromLatin1(places[static_cast<int>(key.place)]);
    if (key.place != game::Key::Place::Unknown)
        s += QLatin1Char(' ') + QString::number(key.position);
    for (const auto& [held, name] : {std::pair{key.shift, "shift"},
                                     {key.ctrl, "ctrl"},
                                     {key.alt, "alt"},
                                     {key.meta, "meta"},
                                     {key.altGr, "altgr"}})
        if (held)
            s += QLatin1Char(' ') + QLatin1String(name);
    return s;
}

} // namespace

// Qt's key events in the game's terms; what each key then hands to the game is
// the game's own table, tested with the game.
class KeyboardLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void qtKeysInTheGamesTerms_data()
    {
        QTest::addColumn<uint>("keycode"); // XKB keycode, as xcb and wayland give it; 0: none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("described");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                  meta = Qt::MetaModifier, altGr = Qt::GroupSwitchModifier, keypad = Qt::KeypadModifier;

        /* clang-format off */ // one key a row: clang-format would break each row before its last text
        // The top row by its keycode, 10 to 19 for the keys printed 1 to 9 then 0, whatever it types.
        QTest::newRow("azerty 1") << 10u << int(Qt::Key_Ampersand) << none << "&" << "top row 0";
        QTest::newRow("azerty 8") << 17u << int(Qt::Key_Underscore) << none << "_" << "top row 7";
        QTest::newRow("azerty 0") << 19u << int(Qt::Key_Agrave) << none << "à" << "top row 9";
        QTest::newRow("dead key on the top row") << 13u << int(Qt::Key_Dead_Acute) << none << "" << "top row 3";
        QTest::newRow("azerty shift 8") << 17u << int(Qt::Key_8) << shift << "8" << "top row 7 shift";
        QTest::newRow("azerty ctrl 8") << 17u << int(Qt::Key_Underscore) << ctrl << "\x1f" << "top row 7 ctrl";
        QTest::newRow("azerty alt 8") << 17u << int(Qt::Key_Underscore) << alt << "_" << "top row 7 alt";
        QTest::newRow("azerty altgr 8") << 17u << int(Qt::Key_Backslash) << altGr << "\\" << "top row 7 altgr";
        QTest::newRow("meta 6") << 15u << int(Qt::Key_6) << meta << "6" << "top row 5 meta";
        // Keys off the top row: letters, the keypad with NumLock on and off, arrows.
        QTest::newRow("azerty a") << 24u << int(Qt::Key_A) << none << "a" << "elsewhere";
        QTest::newRow("keypad 8, NumLock on") << 80u << int(Qt::Key_8) << keypad << "8" << "keypad 8";
        QTest::newRow("keypad 2, NumLock on") << 0u << int(Qt::Key_2) << keypad << "2" << "keypad 2";
        QTest::newRow("keypad 8, NumLock off") << 80u << int(Qt::Key_Up) << keypad << "" << "keypad 8";
        QTest::newRow("keypad 6, NumLock off") << 0u << int(Qt::Key_Right) << keypad << "" << "keypad 6";
        QTest::newRow("keypad 4, NumLock off") << 0u << int(Qt::Key_Left) << keypad << "" << "keypad 4";
        QTest::newRow("keypad 2, NumLock off") << 88u << int(Qt::Key_Down) << keypad << "" << "keypad 2";
        QTest::newRow("keypad 5, NumLock off") << 84u << int(Qt::Key_Clear) << keypad << "" << "keypad 5";
        QTest::newRow("keypad 7, NumLock off") << 0u << int(Qt::Key_Home) << keypad << "" << "keypad 7";
        QTest::newRow("keypad 9, NumLock off") << 0u << int(Qt::Key_PageUp) << keypad << "" << "keypad 9";
        QTest::newRow("keypad 1, NumLock off") << 0u << int(Qt::Key_End) << keypad << "" << "keypad 1";
        QTest::newRow("keypad 3, NumLock off") << 0u << int(Qt::Key_PageDown) << keypad << "" << "keypad 3";
        QTest::newRow("keypad 0, NumLock off") << 0u << int(Qt::Key_Insert) << keypad << "" << "keypad 0";
        QTest::newRow("keypad delete, NumLock off") << 0u << int(Qt::Key_Delete) << keypad << "" << "elsewhere";
        QTest::newRow("arrow up") << 111u << int(Qt::Key_Up) << none << "" << "arrow 8";
        QTest::newRow("arrow right") << 0u << int(Qt::Key_Right) << none << "" << "arrow 6";
        QTest::newRow("arrow left") << 113u << int(Qt::Key_Left) << none << "" << "arrow 4";
        QTest::newRow("arrow down, shifted") << 0u << int(Qt::Key_Down) << shift << "" << "arrow 2 shift";
        QTest::newRow("home") << 0u << int(Qt::Key_Home) << none << "" << "elsewhere";
        QTest::newRow("shift") << 0u << int(Qt::Key_Shift) << shift << "" << "elsewhere shift";
        QTest::newRow("F1") << 0u << int(Qt::Key_F1) << none << "" << "elsewhere";
        // A platform without keycodes (offscreen): no top row.
        QTest::newRow("no keycode, underscore") << 0u << int(Qt::Key_Underscore) << none << "_" << "elsewhere";
        // clang-format on
    }
    void qtKeysInTheGamesTerms()
    {
        QFETCH(uint, keycode);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, described);
        const game::Key k = desktop::keyOf(key, Qt::KeyboardModifiers(modifiers), text, keycode);
        QCOMPARE(::described(k), described);
        QCOMPARE(QString::fromStdU16String(k.text), text);
    }

    // The whole way from the key event to the heading: AZERTY's "_" key, printed 8, turns the head up.
    void theAzertyEightSteersUp()
    {
        testing_support::ScriptedGame game;
        game.tick();
        QCOMPARE(game.form.TOUCHELIBRE, game::trueFlag);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Underscore, Qt::NoModifier, 17, 0x5f, 0, QStringLiteral("_"));
        QApplication::sendEvent(&game.view, &press);
        QCOMPARE(game.form.DIRECTION, game::headingUp);
        QCOMPARE(game.form.TOUCHELIBRE, game::falseFlag);
    }

    // The speed dialog's text box shows what the key types.
    void theSpeedBoxTypesWhatTheKeyShows()
    {
        desktop::Form2 speed([]() -> desktop::GameView& { throw std::logic_error("no game in this test"); });
        speed.show();
        speed.Text1->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Underscore, Qt::NoModifier, 17, 0x5f, 0, QStringLiteral("_"));
        QApplication::sendEvent(speed.Text1, &press);
        QCOMPARE(speed.Text1->text(), QStringLiteral("_"));
    }
};

BRAMLO_QTEST_MAIN(KeyboardLayoutTest)
#include "keyboard_layout_test.moc"
