// Faults a player can cause on the real toolkit: the game window or the speed
// dialog closed with its close box at any moment, a clock of 1 ms for a whole
// game of several levels, and a stopped clock with keys typed.

#include "app/launch.h"
#include "autopilot.h"
#include "box_driver.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

/// How a box is dismissed.
enum class Dismiss { Ok, Escape, CloseBox };

/// Dismisses the game's modal boxes as they come, each its own way, and notes
/// what each showed and whether the game moved while it was open.
class BoxCloser : public QObject {
public:
    BoxCloser(const game::Form1& form, std::vector<Dismiss> ways) : form_(form), ways_(std::move(ways))
    {
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(2);
    }
    QStringList texts;                             ///< each box's text or prompt
    int movesDuringBoxes = 0;                      ///< ticks that ran while a box was open

private:
    void look()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == current_)
            return;
        current_ = box;
        const Dismiss way = ways_.empty() ? Dismiss::Ok : ways_[std::min(next_++, ways_.size() - 1)];
        const int left = form_.tovrin.Left, top = form_.tovrin.Top;
        if (auto* message = qobject_cast<QMessageBox*>(box))
            texts << message->text();
        else if (auto* input = qobject_cast<QInputDialog*>(box))
            texts << input->labelText();
        QTest::qWait(10);   // ten periods of a 1 ms clock
        movesDuringBoxes += form_.tovrin.Left != left || form_.tovrin.Top != top ? 1 : 0;
        switch (way) {
        case Dismiss::Ok: testing_support::clickOk(box); break;
        case Dismiss::Escape: testing_support::pressEscape(box); break;
        case Dismiss::CloseBox: testing_support::closeBox(box); break;
        }
    }

    const game::Form1& form_;
    std::vector<Dismiss> ways_;
    std::size_t next_ = 0;
    QTimer poll_;
    QPointer<QWidget> current_;
};

} // namespace

class FaultsTest : public QObject {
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
        app::Session session;
        game::Form1& form = session.Form1;
        session.view.load();
        form.tovrin.Left = left;
        form.Timer1.Interval = 1;
        session.view.sync();
        BoxCloser boxes(form, {});

        session.view.windowHandle()->close();   // the close box, through the window system
        QVERIFY(!session.view.isVisible());
        QCOMPARE(session.view.clockInterval(), 0);
        QTest::qWait(50);
        QCOMPARE(form.tovrin.Left, left);   // not one tick after the close
        QCOMPARE(boxes.texts, QStringList());
    }

    void closingTheSpeedDialogWithItsCloseBoxOpensNoGame()
    {
        app::Launch launch;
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
        app::Launch launch;
        launch.speed->show();
        launch.speed->Text1->setText(period);
        launch.speed->Command1->click();
        QVERIFY(launch.session);
        ui::GameView& view = launch.session->view;
        game::Form1& form = launch.session->Form1;
        QCOMPARE(view.clockInterval(), 0);
        QTest::keyClicks(&view, QStringLiteral("8642 5xyz"));
        QTest::keyClick(view.windowHandle(), Qt::Key_8);
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::qWait(50);
        QCOMPARE(form.tovrin.Left, 1000);
        QCOMPARE(form.tovrin.Top, 3000);
        QCOMPARE(form.DIRECTION, game::headingRight);
        QCOMPARE(form.TOUCHELIBRE, game::False);   // no tick has opened the key gate
        QVERIFY(view.isVisible());
    }

    void aWholeGameAtOneMillisecondRunsOneTickAtATimeAndDropsTheRest()
    {
        app::Session session;
        game::Form1& form = session.Form1;
        ui::GameView& view = session.view;
        view.load();
        // The same bonuses every run, so the autopilot's way through the levels is the same.
        session.toolkit.seed(20261214);
        form.PLACEBONUS();
        form.Timer1.Interval = 1;
        view.sync();
        // The level changes' boxes, then the last three, each dismissed another way.
        BoxCloser boxes(form, {Dismiss::Ok, Dismiss::Escape, Dismiss::CloseBox, Dismiss::Ok, Dismiss::Escape,
                               Dismiss::CloseBox, Dismiss::Escape, Dismiss::Ok});
        testing_support::Autopilot pilot;
        constexpr int lastLevel = 6;   // then the head runs on, unsteered, into a wall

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
        QCOMPARE(boxes.movesDuringBoxes, 0);
        QCOMPARE(boxes.texts.size(), lastLevel - 1 + 3);
        QCOMPARE(boxes.texts.back(), QStringLiteral("votre score est de %1 ").arg(form.SCORETOTAL));
        // Never more ticks than periods: late ones are dropped, none is made up for.
        QVERIFY2(ticks <= elapsed + 1, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(elapsed)));
        qInfo("%ld ticks in %lld ms at a period of 1 ms", ticks, elapsed);
    }
};

QTEST_MAIN(FaultsTest)
#include "faults_test.moc"
