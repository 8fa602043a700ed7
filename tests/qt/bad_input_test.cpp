// Awkward input on the real toolkit: names that are very long, right to left,
// full of control characters or emoji, typed into the real boxes; keys typed
// while a box is open; keys held down until they repeat.

#include "app/session.h"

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

/// Answers each modal box of the game in turn, from outside, as a player would.
class Answerer : public QObject {
public:
    using Answer = std::function<void(QWidget* box)>;
    explicit Answerer(std::vector<Answer> answers) : answers_(std::move(answers))
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == current_ || next_ >= answers_.size())
                return;
            current_ = box;
            answers_[next_++](box);
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QPointer<QWidget> current_;
};

void pressOk(QWidget* box)
{
    if (auto* message = qobject_cast<QMessageBox*>(box))
        message->button(QMessageBox::Ok)->click();
    else
        qobject_cast<QDialog*>(box)->accept();
}

/// A game on the real toolkit whose head runs into the top wall at the next tick.
struct DoomedGame {
    app::Session session;
    game::Form1& form = session.Form1;
    DoomedGame()
    {
        session.view.load();
        form.tovrin.Left = 1000;
        form.tovrin.Top = 100;
        form.DIRECTION = game::headingUp;
        form.SCORETOTAL = 70;
        form.Timer1.Interval = 5;
        session.view.sync();
    }
};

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

class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void awkwardNamesReachTheScoreBoxAsTypedAndTheBoxesStayOnTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");   // short enough to be shown whole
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
        QSignalSpy ended(&game.session.view, &ui::GameView::ended);
        Answerer answerer({pressOk,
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
                               pressOk(box);
                           }});
        QVERIFY(ended.wait(10'000));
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
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
