// The keys printed 8, 6, 4, 2 and 5 steer on every keyboard layout: what a key
// hands to the game by its keycode, its modifiers and the text it types.

#include "app/form2.h"
#include "game_on_view.h"
#include "ui/keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>


class KeyboardLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void keysReachTheGameAs_data()
    {
        QTest::addColumn<uint>("keycode");   // XKB keycode, as xcb and wayland give it; 0: none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  alt = Qt::AltModifier, keypad = Qt::KeypadModifier;

        // French AZERTY, top row unshifted: & é " ' ( - è _ ç à over 1 to 0.
        const char* const azerty[] = {"&", "é", "\"", "'", "(", "-", "è", "_", "ç", "à"};
        const char* const printed[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        for (uint i = 0; i < 10; ++i)
            QTest::addRow("azerty %s", printed[i]) << 10 + i << int(Qt::Key_unknown) << none
                                                   << QString::fromUtf8(azerty[i]) << QString::fromLatin1(printed[i]);
        // Caps Lock leaves the symbols and capitalises the letters: still the printed digit.
        QTest::newRow("azerty caps lock 2") << 11u << int(Qt::Key_Eacute) << none << "É" << "2";
        QTest::newRow("azerty caps lock 8") << 17u << int(Qt::Key_Underscore) << none << "_" << "8";
        // Shift types the digits on AZERTY.
        QTest::newRow("azerty shift 8") << 17u << int(Qt::Key_8) << shift << "8" << "8";
        QTest::newRow("azerty shift 5") << 14u << int(Qt::Key_5) << shift << "5" << "5";
        // Belgian AZERTY's 6 types §.
        QTest::newRow("belgian 6") << 15u << int(Qt::Key_section) << none << "§" << "6";
        // A key that types nothing at once (a dead key) is still the printed digit.
        QTest::newRow("dead key on the top row") << 13u << int(Qt::Key_Dead_Acute) << none << "" << "4";
        // QWERTY and QWERTZ: the row types its digits; shifted, its symbols, which do not steer.
        QTest::newRow("qwerty 8") << 17u << int(Qt::Key_8) << none << "8" << "8";
        QTest::newRow("qwerty 2") << 11u << int(Qt::Key_2) << none << "2" << "2";
        QTest::newRow("qwerty 0") << 19u << int(Qt::Key_0) << none << "0" << "0";
        QTest::newRow("qwerty shift 8") << 17u << int(Qt::Key_Asterisk) << shift << "*" << "*";
        QTest::newRow("qwerty shift 6") << 15u << int(Qt::Key_AsciiCircum) << shift << "^" << "^";
        QTest::newRow("qwertz shift 8") << 17u << int(Qt::Key_ParenLeft) << shift << "(" << "(";
        // Ctrl or Alt held: the key is a chord, not a digit.
        QTest::newRow("azerty ctrl 8") << 17u << int(Qt::Key_Underscore) << ctrl << "\x1f" << "\x1f";
        QTest::newRow("azerty alt 8") << 17u << int(Qt::Key_Underscore) << alt << "_" << "_";
        QTest::newRow("qwerty ctrl 6") << 15u << int(Qt::Key_6) << ctrl << "" << "";
        // Keys off the top row are what they were: letters, keypad, arrows.
        QTest::newRow("azerty a") << 24u << int(Qt::Key_A) << none << "a" << "a";
        QTest::newRow("azerty ù") << 48u << int(Qt::Key_Ugrave) << none << "ù" << "ù";
        QTest::newRow("keypad 8, NumLock on") << 80u << int(Qt::Key_8) << keypad << "8" << "8";
        QTest::newRow("keypad 5, NumLock off") << 84u << int(Qt::Key_Clear) << keypad << "" << "5";
        QTest::newRow("keypad 2, NumLock off") << 88u << int(Qt::Key_Down) << keypad << "" << "2";
        QTest::newRow("arrow up") << 111u << int(Qt::Key_Up) << none << "" << "8";
        QTest::newRow("arrow left") << 113u << int(Qt::Key_Left) << none << "" << "4";
        // A platform without keycodes (offscreen): the text alone decides.
        QTest::newRow("no keycode, underscore") << 0u << int(Qt::Key_Underscore) << none << "_" << "_";
    }
    void keysReachTheGameAs()
    {
        QFETCH(uint, keycode);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QCOMPARE(ui::typedText(key, Qt::KeyboardModifiers(modifiers), text, keycode), typed);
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
        app::Form2 speed([]() -> ui::GameView& { throw std::logic_error("no game in this test"); });
        speed.show();
        speed.Text1->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Underscore, Qt::NoModifier, 17, 0x5f, 0, QStringLiteral("_"));
        QApplication::sendEvent(speed.Text1, &press);
        QCOMPARE(speed.Text1->text(), QStringLiteral("_"));
    }
};

QTEST_MAIN(KeyboardLayoutTest)
#include "keyboard_layout_test.moc"
