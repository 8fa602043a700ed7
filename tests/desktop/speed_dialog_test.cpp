// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speed dialog and the game window that "Vallider" opens, on the offscreen platform.

#include "tests/desktop/test_main.h"
#include "desktop/launch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

/// The pixel that a point in twips falls on, at 15 twips to the pixel.
QPoint pixelOf(int xTwips, int yTwips) { return QPoint(qRound(xTwips / 15.0), qRound(yTwips / 15.0)); }

} // namespace

class SpeedDialogTest : public QObject {
    Q_OBJECT
private slots:
    void offersItsTextsAndGeometry()
    {
        desktop::Launch launch;
        desktop::Form2& speed = *launch.speed;
        speed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&speed));
        QCOMPARE(speed.windowTitle(), QStringLiteral("Form2"));
        QCOMPARE(speed.Text1->text(), QStringLiteral("100"));
        // On Wayland a client cannot place its windows, and a compositor without a keyboard activates none.
        const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
        QCOMPARE(wayland ? speed.focusWidget() : QApplication::focusWidget(), speed.Text1);
        QCOMPARE(speed.Command1->text(), QStringLiteral("Vallider"));
        QCOMPARE(speed.Label2->text(), QStringLiteral("Choisissez la vitesse de 1 à 1000 "));
        QCOMPARE(speed.Label5->text(), QStringLiteral(" Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."));
        QCOMPARE(speed.Label6->text(), QStringLiteral("Explication: "));
        QCOMPARE(speed.Label5->palette().color(QPalette::Window), QColor(128, 255, 255));
        QVERIFY(speed.Label4->wordWrap());
        QCOMPARE(speed.Text1->geometry(), QRect(40, 112, 81, 19));
        QCOMPARE(speed.Command1->geometry(), QRect(104, 168, 129, 49));
        if (!wayland)
            QCOMPARE(speed.pos(), QPoint(120, 136));

        // Enter in the text box does not validate.
        QTest::keyClick(speed.Text1, Qt::Key_Return);
        QVERIFY(!launch.session);
        QVERIFY(speed.isVisible());
    }

    void valliderOpensTheGameWindowWithTheTypedPeriod()
    {
        desktop::Launch launch;
        launch.speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(launch.speed.data()));
        launch.speed->Text1->selectAll();
        QTest::keyClicks(launch.speed->Text1, QStringLiteral("50"));
        QTest::mouseClick(launch.speed->Command1, Qt::LeftButton);

        QVERIFY(launch.session);
        desktop::GameView& view = launch.session->view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!launch.speed); // closed and freed
        QCOMPARE(view.windowTitle(), QStringLiteral("bramlo niveau 1"));
        QCOMPARE(view.clockInterval(), 50);
        QCOMPARE(launch.session->Form1.NIVEAU, 1);

        const QImage picture = view.grab().toImage();
        // The head's green at its centre, wherever the ticks run so far have taken
        // it (the hidden segments are parked at its start and not drawn).
        const game::Shape& head = launch.session->Form1.tovrin;
        QCOMPARE(picture.pixelColor(pixelOf(head.Left + 100, head.Top + 100)), QColor(128, 255, 128));
        // The field frame's black edge, and the background inside it.
        QCOMPARE(picture.pixelColor(pixelOf(2000, 100)), QColor(0, 0, 0));
        QCOMPARE(picture.pixelColor(pixelOf(2000, 700)), view.palette().color(QPalette::Window));
        // The level score label's grey.
        QCOMPARE(picture.pixelColor(pixelOf(8200, 750)), QColor(128, 128, 128));
    }

    void lettersGiveAStoppedClock()
    {
        desktop::Launch launch;
        launch.speed->show();
        launch.speed->Text1->setText(QStringLiteral("abc"));
        launch.speed->Command1->click();
        QVERIFY(launch.session);
        QCOMPARE(launch.session->view.clockInterval(), 0);
        const int left = launch.session->Form1.tovrin.Left;
        QTest::qWait(150);
        QCOMPARE(launch.session->Form1.tovrin.Left, left);
    }

    void closingTheSpeedDialogOpensNoGame()
    {
        desktop::Launch launch;
        launch.speed->show();
        launch.speed->close();
        QVERIFY(!launch.session);
    }
};

BRAMLO_QTEST_MAIN(SpeedDialogTest)
#include "speed_dialog_test.moc"
