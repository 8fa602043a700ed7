// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Awkward input on the real toolkit: names that are very long, right to left,
// full of control characters or emoji, typed into the real boxes; keys typed
// while a box is open; keys held down until they repeat.

#include "tests/desktop/test_main.h"
#include "box_driver.h"
#include "game_on_view.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

using namespace testing_support;

/// A game on the real toolkit whose head runs into the top wall at the next tick, 5 ms away.
struct DoomedGame : QtGame {
    DoomedGame()
    {
        headBelowTheTopWall(1000);
        form.SCORETOTAL = 70;
        startClock(5);
    }
};

/// A game on the real toolkit with its clock stopped and its key gate open, as just after a tick.
struct WaitingGame : QtGame {
    WaitingGame() { form.TOUCHELIBRE = game::trueFlag; }
};

/// A key as the window system delivers it: pressed, or repeated while held down.
void sendKey(QWidget& window, Qt::Key key, const QString& text, bool repeated = false,
             QEvent::Type type = QEvent::KeyPress)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, repeated);
    QCoreApplication::sendEvent(&window, &event);
}

/// Whether a box lies wholly on its screen's available area.
bool fitsOnItsScreen(const QWidget* box)
{
    const QRect available = box->screen()->availableGeometry();
    const QRect frame = box->frameGeometry();
    if (frame.width() > available.width() || frame.height() > available.height())
        qWarning() << "a box of" << frame.size() << "on a screen of" << available.size();
    return frame.width() <= available.width() && frame.height() <= available.height();
}

} // namespace

class AwkwardInputTest : public QObject {
    Q_OBJECT
private slots:
    void awkwardNamesReachTheScoreBoxAsTypedAndTheBoxesStayOnTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole"); // short enough to be shown whole
        QTest::newRow("10,000 letters, no blank") << QString(10'000, QLatin1Char('W')) << false;
        QTest::newRow("10,000 letters with blanks") << QStringLiteral("Ana ").repeated(2'500) << false;
        QTest::newRow("100 lines") << QStringLiteral("a\n").repeated(100) << false;
        QTest::newRow("200 letters, no blank") << QString(200, QLatin1Char('M')) << true;
        QTest::newRow("right to left") << QStringLiteral("مريم ١٢ שלום") << true;
        QTest::newRow("a right-to-left override") << QStringLiteral("\u202Eevil\u202C after") << true;
        QTest::newRow("emoji") << QStringLiteral("🐍 👩‍👩‍👧 🇫🇷") << true;
        QTest::newRow("control characters") << QStringLiteral("tab\there \u0001\u001b[31m \u007f") << true;
        QTest::newRow("combining marks") << QStringLiteral("Zoe\u0301 Z\u0351\u0352\u0353o") << true;
        QTest::newRow("markup and ampersands") << QStringLiteral("<b>&amp;</b> && &") << true;
    }
    void awkwardNamesReachTheScoreBoxAsTypedAndTheBoxesStayOnTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        DoomedGame game;
        QString shown, details;
        bool inputFits = false, scoreFits = false;
        QSignalSpy ended(&game.view, &desktop::GameView::ended);
        BoxDriver answerer({clickOk,
                            [&](QWidget* box) {
                                box->findChild<QLineEdit*>()->setText(name);
                                inputFits = fitsOnItsScreen(box);
                                QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Return);
                            },
                            [&](QWidget* box) {
                                shown = qobject_cast<QMessageBox*>(box)->text();
                                details = qobject_cast<QMessageBox*>(box)->detailedText();
                                scoreFits = fitsOnItsScreen(box);
                                // With its details open too.
                                for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                                    if (button->text().contains(QStringLiteral("Details")))
                                        button->click();
                                QCoreApplication::processEvents();
                                scoreFits = scoreFits && fitsOnItsScreen(box);
                                clickOk(box);
                            }});
        QVERIFY(ended.wait(patience));
        const QString line = QStringLiteral("votre score est de 70 ") + name;
        // Zero-width spaces let the box wrap a long run; they show nothing.
        shown.remove(QChar(0x200B));
        QCOMPARE(details.isEmpty(), whole);
        if (whole) {
            QCOMPARE(shown, line);
        } else {
            // Too long to show whole: the box shows its start, and all of it in its details.
            QCOMPARE(details, line);
            QVERIFY(shown.endsWith(QChar(0x2026)));
            QVERIFY(line.startsWith(shown.chopped(1)));
        }
        QVERIFY(inputFits);
        QVERIFY2(scoreFits, "the score box is larger than the screen");
    }

    // A box shows at most 500 characters on at most 12 lines, and lets a run of
    // characters with no break wrap after every 30 (a zero-width space, here "|").
    void theBoxesShowATextUpToTheirLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cut");
        const QString ana = QStringLiteral("Ana ").repeated(125);
        const QString w30 = QString(30, QLatin1Char('W'));
        QTest::newRow("500 characters") << ana << ana << false;
        QTest::newRow("501 characters") << ana + QLatin1Char('B') << ana + QChar(0x2026) << true;
        QTest::newRow("a 501st character that combines with the 500th")
            << ana.chopped(1) + QStringLiteral("e\u0301") << ana.chopped(1) + QChar(0x2026) << true;
        QTest::newRow("12 lines") << QStringLiteral("a\n").repeated(11) + QLatin1Char('a')
                                  << QStringLiteral("a\n").repeated(11) + QLatin1Char('a') << false;
        QTest::newRow("13 lines") << QStringLiteral("a\n").repeated(12) + QLatin1Char('a')
                                  << QStringLiteral("a\n").repeated(11) + QLatin1Char('a') + QChar(0x2026) << true;
        QTest::newRow("29 letters") << w30.chopped(1) << w30.chopped(1) << false;
        QTest::newRow("30 letters, the text's end a break already") << w30 << w30 << false;
        QTest::newRow("31 letters") << w30 + QLatin1Char('W') << w30 + QStringLiteral("|W") << false;
        QTest::newRow("61 letters") << w30 + w30 + QLatin1Char('W')
                                    << w30 + QLatin1Char('|') + w30 + QLatin1Char('|') + QLatin1Char('W') << false;
        QTest::newRow("a blank starts the count again") << w30.left(20) + QLatin1Char(' ') + w30.chopped(1)
                                                        << w30.left(20) + QLatin1Char(' ') + w30.chopped(1) << false;
        QTest::newRow("31 accented letters, each of two characters")
            << QStringLiteral("e\u0301").repeated(31)
            << QStringLiteral("e\u0301").repeated(30) + QStringLiteral("|e\u0301") << false;
    }
    void theBoxesShowATextUpToTheirLimits()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, cut);
        desktop::QtToolkit toolkit;
        QString label, details, description;
        BoxDriver answerer({[&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            label = message->text();
            details = message->detailedText();
            description = box->accessibleDescription();
            clickOk(box);
        }});
        toolkit.MsgBox(text.toStdString());
        QCOMPARE(label, QString(shown).replace(QLatin1Char('|'), QChar(0x200B)));
        // Cut short, the whole text is in the details and read by a screen reader.
        QCOMPARE(details, cut ? text : QString());
        QCOMPARE(description, cut ? text : QString());
    }

    void keysThatTypeNothingLeaveTheGateOpenOthersCloseItWithoutTurning_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Shift") << int(Qt::Key_Shift) << QString() << false;
        QTest::newRow("Control") << int(Qt::Key_Control) << QString() << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << QString() << false;
        QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << QString() << false;
        QTest::newRow("a") << int(Qt::Key_A) << QStringLiteral("a") << true;
        QTest::newRow("7") << int(Qt::Key_7) << QStringLiteral("7") << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << QStringLiteral(" ") << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringLiteral("\t") << true;
        QTest::newRow("é") << int(Qt::Key_Eacute) << QStringLiteral("é") << true;
        QTest::newRow("a full-width 8") << int(Qt::Key_unknown) << QStringLiteral("８") << true;
        QTest::newRow("an Arabic-Indic 8") << int(Qt::Key_unknown) << QStringLiteral("٨") << true;
    }
    void keysThatTypeNothingLeaveTheGateOpenOthersCloseItWithoutTurning()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        WaitingGame game;
        sendKey(game.view, Qt::Key(key), text);
        QCOMPARE(game.form.DIRECTION, game::headingRight);
        QCOMPARE(game.form.TOUCHELIBRE, closes ? game::falseFlag : game::trueFlag);
        // Whatever came first, an 8 now turns the head only if the gate is still open.
        sendKey(game.view, Qt::Key_8, QStringLiteral("8"));
        QCOMPARE(game.form.DIRECTION, closes ? game::headingRight : game::headingUp);
    }

    void aHeldKeyTurnsOncePerTickAndItsRepeatsAreNeitherQueuedNorReplayed()
    {
        WaitingGame game;
        sendKey(game.view, Qt::Key_8, QStringLiteral("8"));
        for (int i = 0; i < 20; ++i)
            sendKey(game.view, Qt::Key_8, QStringLiteral("8"), true);
        // A 4 held down meanwhile: it would apply to heading 8, but the gate is closed.
        for (int i = 0; i < 5; ++i)
            sendKey(game.view, Qt::Key_4, QStringLiteral("4"), true);
        sendKey(game.view, Qt::Key_4, QStringLiteral("4"), false, QEvent::KeyRelease);
        sendKey(game.view, Qt::Key_8, QStringLiteral("8"), false, QEvent::KeyRelease);
        QCOMPARE(game.form.DIRECTION, game::headingUp);
        QCOMPARE(game.form.TOUCHELIBRE, game::falseFlag);

        // The clock runs: each tick moves the head one step up, and no repeat typed
        // before it is replayed after it.
        game.startClock(20);
        QTRY_VERIFY_WITH_TIMEOUT(game.form.tovrin.Top < 3000, patience);
        QCOMPARE(game.form.DIRECTION, game::headingUp);
        QCOMPARE(game.form.tovrin.Left, 1000);
        // A repeat after a tick is a key like any other: it turns the head.
        sendKey(game.view, Qt::Key_4, QStringLiteral("4"), true);
        QCOMPARE(game.form.DIRECTION, game::headingLeft);
    }

    void keysTypedWhileABoxIsOpenReachNeitherTheGameNorItsNextTick()
    {
        // The head leaves level 1 through the gate at the next tick, the key gate open.
        QtGame game;
        game::Form1& form = game.form;
        form.Line1.Visible = true;
        game.headBelowTheTopWall(3600);
        form.TOUCHELIBRE = game::trueFlag; // as after the last tick: a key would turn the head
        game.startClock(1);

        std::int16_t headingDuringBox = 0;
        BoxDriver answerer({[&](QWidget* box) {
            // At the game window through the window system, into the box, and held down.
            QTest::keyClick(game.view.windowHandle(), Qt::Key_4);
            QTest::keyClicks(box, QStringLiteral("4862"));
            QKeyEvent held(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true);
            QCoreApplication::sendEvent(&game.view, &held);
            QTest::qWait(30);
            headingDuringBox = form.DIRECTION;
            clickOk(box);
        }});
        QTRY_COMPARE_WITH_TIMEOUT(form.NIVEAU, std::int16_t(2), patience);
        QCOMPARE(headingDuringBox, game::headingUp);
        QTRY_VERIFY_WITH_TIMEOUT(form.tovrin.Top < 3000, patience);
        QCOMPARE(form.tovrin.Left, 1000); // straight up from the start: no 4 got through
        QCOMPARE(form.DIRECTION, game::headingUp);
    }
};

BRAMLO_QTEST_MAIN(AwkwardInputTest)
#include "awkward_input_test.moc"
