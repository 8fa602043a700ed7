// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Faults a player can cause on the real toolkit: the game window or the speed
// dialog closed with its close box at any moment, a clock of 1 ms for a whole
// game of several levels, and a stopped clock with keys typed.

#include "tests/desktop/test_main.h"
#include "desktop/launch.h"
#include "tests/shared/autopilot.h"
#include "box_driver.h"
#include "game_on_view.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using namespace testing_support;

/// Leaves the box open for ten periods of a 1 ms clock, counts it in `moved` if the
/// head moved meanwhile, then dismisses it with `dismiss`.
BoxDriver::Action heldOpen(const game::Form1& form, int& moved, BoxDriver::Action dismiss)
{
    return [&form, &moved, dismiss](QWidget* box) {
        const int left = form.tovrin.Left, top = form.tovrin.Top;
        QTest::qWait(10);
        moved += form.tovrin.Left != left || form.tovrin.Top != top ? 1 : 0;
        dismiss(box);
    };
}

} // namespace

class PlayerFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void closingTheGameWindowStopsTheGameAtOnce_data()
    {
        QTest::addColumn<int>("left");
        QTest::newRow("between two ticks") << 3000;
        QTest::newRow("one step from the wall") << 7000;
    }
    void closingTheGameWindowStopsTheGameAtOnce()
    {
        QFETCH(int, left);
        QtGame game;
        game::Form1& form = game.form;
        form.tovrin.Left = left;
        game.startClock(1);
        BoxDriver boxes({clickOk});

        game.view.windowHandle()->close(); // the close box, through the window system
        QVERIFY(!game.view.isVisible());
        QCOMPARE(game.view.clockInterval(), 0);
        QTest::qWait(50);
        QCOMPARE(form.tovrin.Left, left); // not one tick after the close
        QCOMPARE(boxes.texts, QStringList());
    }

    void closingTheSpeedDialogWithItsCloseBoxOpensNoGame()
    {
        desktop::Launch launch;
        launch.speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(launch.speed.data()));
        launch.speed->windowHandle()->close();
        QVERIFY(!launch.speed->isVisible());
        QTest::qWait(20);
        QVERIFY(!launch.session);
    }

    void aStoppedClockIgnoresEveryKey_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("-7") << QStringLiteral("-7");
        QTest::newRow("0,4") << QStringLiteral("0,4");
        QTest::newRow("empty") << QString();
    }
    void aStoppedClockIgnoresEveryKey()
    {
        QFETCH(QString, period);
        desktop::Launch launch;
        launch.speed->show();
        launch.speed->Text1->setText(period);
        launch.speed->Command1->click();
        QVERIFY(launch.session);
        desktop::GameView& view = launch.session->view;
        game::Form1& form = launch.session->Form1;
        QCOMPARE(view.clockInterval(), 0);
        QTest::keyClicks(&view, QStringLiteral("8642 5xyz"));
        QTest::keyClick(view.windowHandle(), Qt::Key_8);
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::qWait(50);
        QCOMPARE(form.tovrin.Left, 1000);
        QCOMPARE(form.tovrin.Top, 3000);
        QCOMPARE(form.DIRECTION, game::headingRight);
        QCOMPARE(form.TOUCHELIBRE, game::falseFlag); // no tick has opened the key gate
        QVERIFY(view.isVisible());
    }

    void aWholeGameAtOneMillisecondRunsOneTickAtATimeAndDropsTheRest()
    {
        QtGame game;
        game::Form1& form = game.form;
        desktop::GameView& view = game.view;
        // The same bonuses every run, so the autopilot's way through the levels is the same.
        game.toolkit.chance().fixSeed(20261214);
        form.PLACEBONUS();
        game.startClock(1);
        // The level changes' boxes, then the last three, each dismissed another way.
        int movesDuringBoxes = 0;
        std::vector<BoxDriver::Action> ways;
        for (void (*dismiss)(QWidget*) :
             {clickOk, pressEscape, closeBox, clickOk, pressEscape, closeBox, pressEscape, clickOk})
            ways.push_back(heldOpen(form, movesDuringBoxes, dismiss));
        BoxDriver boxes(std::move(ways));
        Autopilot pilot;
        constexpr int lastLevel = 6; // then the head runs on, unsteered, into a wall

        QElapsedTimer clock;
        clock.start();
        long ticks = 0;
        int left = form.tovrin.Left, top = form.tovrin.Top, level = form.NIVEAU;
        while (!view.hasEnded() && clock.elapsed() < 120'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const int step = std::abs(form.tovrin.Left - left) + std::abs(form.tovrin.Top - top);
            if (step == 0 && form.NIVEAU == level)
                continue;
            // One round of events runs one tick at most: a step of 100, or a new level
            // with the head on its start.
            const bool oneStep = step == 100 && form.NIVEAU == level;
            const bool newLevel = form.NIVEAU == level + 1 && form.tovrin.Left == 1000 && form.tovrin.Top == 3000;
            QVERIFY2(oneStep || newLevel, qPrintable(QStringLiteral("level %1, head at %2, %3 after tick %4")
                                                         .arg(form.NIVEAU)
                                                         .arg(form.tovrin.Left)
                                                         .arg(form.tovrin.Top)
                                                         .arg(ticks)));
            ++ticks;
            left = form.tovrin.Left;
            top = form.tovrin.Top;
            level = form.NIVEAU;
            if (level < lastLevel)
                if (const char key = pilot.keyFor(form))
                    QTest::keyClick(&view, key);
        }
        const qint64 elapsed = clock.elapsed();
        QVERIFY(view.hasEnded());
        QCOMPARE(form.NIVEAU, std::int16_t(lastLevel));
        QCOMPARE(movesDuringBoxes, 0);
        QCOMPARE(boxes.texts.size(), lastLevel - 1 + 3);
        QCOMPARE(boxes.texts.back(), QStringLiteral("votre score est de %1 ").arg(form.SCORETOTAL));
        // Never more ticks than periods: late ones are dropped, none is made up for.
        QVERIFY2(ticks <= elapsed + 1, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(elapsed)));
        qInfo("%ld ticks in %lld ms at a period of 1 ms", ticks, elapsed);
    }
};

BRAMLO_QTEST_MAIN(PlayerFaultsTest)
#include "player_faults_test.moc"
