// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a player expects and what a screen reader reads, on the offscreen platform.

#include "tests/desktop/test_main.h"
#include "desktop/form2.h"
#include "box_driver.h"
#include "game/narrator.h"
#include "game_on_view.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::Key)

namespace {

using namespace testing_support;

QString accessibleText(QObject* object, QAccessible::Text kind = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

// The text of a field as Orca speaks it: the runs of attributes from its first
// character to its last, one run after another (runs alike are joined), each
// run's characters read.
QString readByRuns(QObject* field)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
    if (!text)
        return QStringLiteral("<no text>");
    QList<std::pair<int, int>> runs;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0, end = 0;
        const QString attributes = text->attributes(offset, &start, &end);
        if (!runs.isEmpty() && attributes.isEmpty())
            runs.back().second = end;
        else
            runs.append({std::max(start, offset), end});
        offset = std::max(end, offset + 1);
    }
    QString read;
    for (auto [start, end] : runs)
        read += text->text(start, end);
    return read;
}

} // namespace

class KeysAndScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    // One key after a tick, heading right: what it does to the heading and to the gate.
    void keysGoThroughTheGate_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("heading");
        QTest::addColumn<bool>("gateOpen");
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        QTest::newRow("arrow up") << Qt::Key_Up << none << 8 << false;
        QTest::newRow("arrow down") << Qt::Key_Down << none << 2 << false;
        QTest::newRow("arrow left: never back") << Qt::Key_Left << none << 6 << false;
        QTest::newRow("keypad 8, NumLock off") << Qt::Key_Up << keypad << 8 << false;
        QTest::newRow("keypad 5, NumLock off") << Qt::Key_Clear << keypad << 2 << false;
        QTest::newRow("keypad 8, NumLock on") << Qt::Key_8 << keypad << 8 << false;
        QTest::newRow("keypad 7, NumLock off: no turn") << Qt::Key_Home << keypad << 6 << false;
        QTest::newRow("Home: no key press") << Qt::Key_Home << none << 6 << true;
        QTest::newRow("Shift: no key press") << Qt::Key_Shift << none << 6 << true;
    }
    void keysGoThroughTheGate()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, modifiers);
        QFETCH(int, heading);
        QFETCH(bool, gateOpen);
        ScriptedGame viewed;
        game::Form1& form = viewed.form;
        viewed.tick();
        QCOMPARE(form.TOUCHELIBRE, game::trueFlag);
        QTest::keyClick(&viewed.view, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.DIRECTION, heading);
        QCOMPARE(form.TOUCHELIBRE, gateOpen ? game::trueFlag : game::falseFlag);
    }

    void oneArrowPerTickAndNeverBack()
    {
        ScriptedGame viewed;
        game::Form1& form = viewed.form;
        QWidget* view = &viewed.view;
        QTest::keyClick(view, Qt::Key_Up); // before the first tick the gate is closed
        QCOMPARE(form.DIRECTION, game::headingRight);

        viewed.tick();
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Left); // a second key before the next tick is dropped
        QCOMPARE(form.DIRECTION, game::headingUp);

        viewed.tick();
        QTest::keyClick(view, Qt::Key_Left, Qt::KeypadModifier);
        QCOMPARE(form.DIRECTION, game::headingLeft);

        viewed.tick();
        QTest::keyClick(view, Qt::Key_Right); // straight back is refused
        QCOMPARE(form.DIRECTION, game::headingLeft);
        QCOMPARE(form.TOUCHELIBRE, game::falseFlag);
    }

    void theGameWindowReadsTheScores()
    {
        // The first bonus lies one step to the right of the head: the first tick
        // eats it; the second one step further, eaten at the second tick.
        ScriptedGame viewed(9, 28);
        viewed.toolkit.queueCell(10, 28);
        desktop::GameView& view = viewed.view;
        QCOMPARE(accessibleText(&view), QStringLiteral("bramlo niveau 1, Score Niveau 0, Score Total 0"));
        viewed.tick();
        QCOMPARE(viewed.form.SCORE, 10);
        QCOMPARE(accessibleText(&view), QStringLiteral("bramlo niveau 1, Score Niveau 10, Score Total 10"));
        QCOMPARE(view.windowTitle(), QStringLiteral("bramlo niveau 1"));
        // Where the next bonus lies, read as it is now when asked (the bonus of the draws that follow).
        QCOMPARE(accessibleText(&view, QAccessible::Description),
                 QString::fromStdString(game::whereTheBonusLies(viewed.form)));
        QVERIFY(accessibleText(&view, QAccessible::Description).startsWith(QStringLiteral("bonus : ")));
        // Said once by a notification shown again, the way Orca speaks it.
        const auto announcers = view.findChildren<QWidget*>(QLatin1String(desktop::announcerName));
        {
            // Before anything is said, none would be shown with the window: shown empty, it would be read as it opens.
            ScriptedGame opening(9, 28);
            const auto silent = opening.view.findChildren<QWidget*>(QLatin1String(desktop::announcerName));
            QVERIFY(!silent.isEmpty());
            for (QWidget* announcer : silent)
                QVERIFY(!announcer->isVisibleTo(&opening.view));
        }
        auto saying = [&](const QString& text) {
            QWidget* found = nullptr;
            for (QWidget* announcer : announcers)
                if (accessibleText(announcer) == text)
                    found = announcer;
            return found;
        };
        QWidget* first = saying(QStringLiteral("Score Niveau 10, Score Total 10"));
        QVERIFY(first);
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Notification);
        QVERIFY(first->isVisible());
        // The next bonus, one step on: said by another notification, so that a
        // screen reader behind the game cannot take it for a repeat of the first.
        viewed.tick();
        QCOMPARE(viewed.form.SCORE, 20);
        QWidget* second = saying(QStringLiteral("Score Niveau 20, Score Total 20"));
        QVERIFY(second);
        QVERIFY(second != first);
        QVERIFY(second->isVisible());
        QCOMPARE(accessibleText(first), QStringLiteral("Score Niveau 10, Score Total 10"));
    }

    void theSpeedDialogNamesItsFields()
    {
        desktop::Form2 speed([]() -> desktop::GameView& { throw std::logic_error("no game in this test"); });
        speed.show();
        QCOMPARE(speed.windowTitle(), QStringLiteral("Form2"));
        QCOMPARE(accessibleText(&speed), QStringLiteral("Bramlo : choix de la vitesse"));
        QCOMPARE(accessibleText(speed.Text1), QStringLiteral("Vitesse"));
        QCOMPARE(accessibleText(speed.Text1, QAccessible::Description),
                 QStringLiteral("Choisissez la vitesse de 1 à 1000 (1 trés trés rapide, 1000 trés trés lent)"
                                " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."));
        QCOMPARE(accessibleText(speed.Text1, QAccessible::Value), QStringLiteral("100"));
        // A text a screen reader may select and edit (Qt 6.4 does not pass the
        // selectable state on to AT-SPI: a client in the program reads it).
        const QAccessible::State state = QAccessible::queryAccessibleInterface(speed.Text1)->state();
        QVERIFY(state.selectableText);
        QVERIFY(state.editable);
        QVERIFY(!state.readOnly);
        QVERIFY(!state.passwordEdit);
        // The offered period, selected, is read whole: "100 selected", not "10 selected".
        QCOMPARE(readByRuns(speed.Text1), QStringLiteral("100"));
        QAccessibleTextInterface* field = QAccessible::queryAccessibleInterface(speed.Text1)->textInterface();
        int start = -1, end = -1;
        field->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 3));
        // Its one line, at any offset up to its end; a character at a time, one character.
        struct Read {
            int offset;
            QAccessible::TextBoundaryType boundary;
            const char* text;
            int start, end;
        };
        for (const Read& read :
             {Read{0, QAccessible::LineBoundary, "100", 0, 3}, Read{3, QAccessible::LineBoundary, "100", 0, 3},
              Read{1, QAccessible::ParagraphBoundary, "100", 0, 3}, Read{2, QAccessible::NoBoundary, "100", 0, 3},
              Read{0, QAccessible::CharBoundary, "1", 0, 1}, Read{2, QAccessible::CharBoundary, "0", 2, 3}}) {
            QCOMPARE(field->textAtOffset(read.offset, read.boundary, &start, &end), QString::fromUtf8(read.text));
            QCOMPARE(std::pair(start, end), std::pair(read.start, read.end));
        }
        QCOMPARE(accessibleText(speed.Command1), QStringLiteral("Vallider"));
        QCOMPARE(accessibleText(speed.Label5),
                 QStringLiteral("Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."));
        // The help text itself is unchanged.
        QCOMPARE(speed.Label5->text(), QStringLiteral(" Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."));
    }

    void theBoxesNameThemselvesAndTheirText()
    {
        desktop::QtToolkit toolkit;
        QString name, description;
        BoxDriver message({[&](QWidget* box) {
            name = accessibleText(box);
            description = accessibleText(box, QAccessible::Description);
            clickOk(box);
        }});
        toolkit.MsgBox("votre score est de 130 Ana");
        QCOMPARE(name, QStringLiteral("Bramlo"));
        QCOMPARE(description, QString()); // the text is read once, from the box
        // A text too long to show whole is read whole from the description.
        const std::string longLine = "votre score est de 130 " + std::string(20000, 'A');
        BoxDriver longMessage({[&](QWidget* box) {
            description = accessibleText(box, QAccessible::Description);
            clickOk(box);
        }});
        toolkit.MsgBox(longLine);
        QCOMPARE(description, QString::fromStdString(longLine));

        QString field, typed;
        BoxDriver input({[&](QWidget* box) {
            name = accessibleText(box);
            field = accessibleText(box->findChild<QLineEdit*>());
            QLineEdit* line = box->findChild<QLineEdit*>();
            line->insert(QStringLiteral("Ana"));
            typed = readByRuns(line);
            QTest::keyClick(line, Qt::Key_Return);
        }});
        QCOMPARE(toolkit.InputBox("Entrez votre nom"), std::string("Ana"));
        QCOMPARE(name, QStringLiteral("Bramlo"));
        QCOMPARE(field, QStringLiteral("Entrez votre nom"));
        QCOMPARE(typed, QStringLiteral("Ana"));
    }
};

BRAMLO_QTEST_MAIN(KeysAndScreenReaderTest)
#include "keys_and_screen_reader_test.moc"
