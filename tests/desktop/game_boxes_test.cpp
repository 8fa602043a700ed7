// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window on Qt: ticks held back while a box of the game is open,
// boxes that show the player's name as plain text, and the end of the game.

#include "tests/desktop/test_main.h"
#include "box_driver.h"
#include "game_on_view.h"

#include <QSignalSpy>
#include <QtTest>

using namespace testing_support;

class GameBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void noTickRunsWhileABoxIsOpenEvenAtOneMillisecond()
    {
        QtGame game;
        game.startClock(1);
        game.form.Line1.Visible = true;
        game.form.TOUCHELIBRE = game::trueFlag;
        game.headBelowTheTopWall(3600);

        int headTopDuringBox = -1;
        int levelDuringBox = -1;
        BoxDriver driver({[&](QWidget* box) {
            // Leave the box open for a while at a 1 ms period; a key typed meanwhile changes nothing.
            QTest::qWait(150);
            QTest::keyClick(&game.view, Qt::Key_4);
            headTopDuringBox = game.form.tovrin.Top;
            levelDuringBox = game.form.NIVEAU;
            clickOk(box);
        }});
        QTRY_COMPARE_WITH_TIMEOUT(game.form.NIVEAU, std::int16_t(2), patience);
        QCOMPARE(driver.texts, QStringList{QStringLiteral("niveau suivant")});
        QCOMPARE(headTopDuringBox, 0);
        QCOMPARE(levelDuringBox, 1);
        QCOMPARE(game.form.DIRECTION, game::headingUp);

        // Missed ticks are dropped: the handler returns with the head at its start,
        // and the first round of events after it runs at most one tick.
        QCOMPARE(game.form.tovrin.Top, 3000);
        QCoreApplication::processEvents();
        QVERIFY2(game.form.tovrin.Top >= 2900, qPrintable(QString::number(game.form.tovrin.Top)));
    }

    void theLastBoxesShowTheNameAsTypedAndTheGameEnds()
    {
        const QString name = QStringLiteral("<b>Ana</b> & Tom <img src=x> é 🐍");
        QtGame game;
        game.startClock(1);
        game.form.SCORETOTAL = 130;
        game.headBelowTheTopWall(1000);
        QSignalSpy ended(&game.view, &desktop::GameView::ended);
        BoxDriver driver({clickOk, typeName(name), clickOk});
        QVERIFY(ended.wait(patience));

        QCOMPARE(driver.texts, (QStringList{QStringLiteral("vous avez perdu"), QStringLiteral("Entrez votre nom"),
                                            QStringLiteral("votre score est de 130 ") + name}));
        for (const Qt::TextFormat format : driver.formats)
            QCOMPARE(format, Qt::PlainText);
        QVERIFY(game.view.hasEnded());
        QCOMPARE(game.view.clockInterval(), 0);
        QVERIFY(!game.view.isVisible());
        const int top = game.form.tovrin.Top;
        QTest::qWait(50);
        QCOMPARE(game.form.tovrin.Top, top); // no tick after the end
    }

    void boxesClosedWithEscapeOrTheirCloseBoxCountAsDismissed_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }
    void boxesClosedWithEscapeOrTheirCloseBoxCountAsDismissed()
    {
        QFETCH(bool, escape);
        const BoxDriver::Action dismiss = escape ? BoxDriver::Action(pressEscape) : BoxDriver::Action(closeBox);
        QtGame game;
        game.startClock(5);
        game.form.NIVEAU = 10;
        game.form.SCORETOTAL = 1400;
        game.form.Line1.Visible = true;
        game.headBelowTheTopWall(3600);
        BoxDriver driver({dismiss, typeName(QStringLiteral("Zoé")), dismiss, dismiss});
        QTRY_COMPARE_WITH_TIMEOUT(game.form.NIVEAU, std::int16_t(11), patience);
        QCOMPARE(driver.texts,
                 (QStringList{QStringLiteral("Vous avez gagné"), QStringLiteral("Entrez votre nom"),
                              QStringLiteral("votre score est de 1400 Zoé"), QStringLiteral("niveau suivant")}));

        // Now lose, dismissing every box: the name is empty.
        QSignalSpy ended(&game.view, &desktop::GameView::ended);
        BoxDriver last({dismiss, dismiss, dismiss});
        game.headBelowTheTopWall(1000);
        QVERIFY(ended.wait(patience));
        QCOMPARE(last.texts.value(2), QStringLiteral("votre score est de 1400 "));
    }
};

BRAMLO_QTEST_MAIN(GameBoxesTest)
#include "game_boxes_test.moc"
