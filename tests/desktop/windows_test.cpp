// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows as the desktop and a screen reader see them: a dialog freed
// once closed, a game window, both of a size that no desktop stretches.

#include "tests/desktop/test_main.h"
#include "desktop/launch.h"
#include "box_driver.h"
#include "desktop/qttoolkit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

/// Runs what deleteLater() left to do, as the event loop does after the click.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

/// The top-level objects a screen reader finds under the application, as "role:name".
QStringList windowsInTheTree()
{
    QStringList windows;
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; i < application->childCount(); ++i)
        if (QAccessibleInterface* child = application->child(i))
            windows << QString::number(child->role(), 16) + ':' + child->text(QAccessible::Name);
    return windows;
}

QString roleAndName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return QString::number(face->role(), 16) + ':' + face->text(QAccessible::Name);
}

const QString speedDialog = QString::number(QAccessible::Dialog, 16) + QStringLiteral(":Bramlo : choix de la vitesse");
const QString gameWindow =
    QString::number(QAccessible::Window, 16) + QStringLiteral(":bramlo niveau 1, Score Niveau 0, Score Total 0");

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void valliderClosesAndFreesTheSpeedDialog()
    {
        desktop::Launch launch;
        QPointer<desktop::Form2> speed = launch.speed;
        speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(speed.data()));
        QCOMPARE(roleAndName(speed), speedDialog);
        QVERIFY(windowsInTheTree().contains(speedDialog));

        speed->Text1->setText(QStringLiteral("0"));
        QTest::mouseClick(speed->Command1, Qt::LeftButton);
        QVERIFY(launch.session);
        runDeferredDeletes();
        QVERIFY(!speed);
        QVERIFY(!launch.speed);
        desktop::GameView& view = launch.session->view;
        QCOMPARE(roleAndName(&view), gameWindow);
        QCOMPARE(windowsInTheTree(), QStringList{gameWindow});
    }

    void theCloseBoxClosesAndFreesTheSpeedDialog()
    {
        desktop::Launch launch;
        launch.speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(launch.speed.data()));
        launch.speed->windowHandle()->close();
        runDeferredDeletes();
        QVERIFY(!launch.speed);
        QVERIFY(!launch.session);
        QCOMPARE(windowsInTheTree(), QStringList());
    }

    // A dialog, but Enter does not validate and Escape does not close it, from the text box or the button.
    void enterAndEscapeDoNothing_data()
    {
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter in the text box") << false << Qt::Key_Return;
        QTest::newRow("keypad Enter in the text box") << false << Qt::Key_Enter;
        QTest::newRow("Escape in the text box") << false << Qt::Key_Escape;
        QTest::newRow("Enter on the button") << true << Qt::Key_Return;
        QTest::newRow("Escape on the button") << true << Qt::Key_Escape;
    }
    void enterAndEscapeDoNothing()
    {
        QFETCH(bool, onButton);
        QFETCH(Qt::Key, key);
        desktop::Launch launch;
        launch.speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(launch.speed.data()));
        QWidget* target = onButton ? static_cast<QWidget*>(launch.speed->Command1) : launch.speed->Text1;
        target->setFocus();
        QTest::keyClick(target, key);
        runDeferredDeletes();
        QVERIFY(launch.speed);
        QVERIFY(launch.speed->isVisible());
        QVERIFY(!launch.session);
    }

    // Neither window can be stretched: a tiling desktop floats them at their size.
    void bothWindowsHaveAFixedSize()
    {
        desktop::Launch launch;
        launch.speed->show();
        QVERIFY(QTest::qWaitForWindowExposed(launch.speed.data()));
        QCOMPARE(launch.speed->minimumSize(), launch.speed->maximumSize());
        QCOMPARE(launch.speed->size(), launch.speed->minimumSize());
        launch.speed->Command1->click();
        desktop::GameView& view = launch.session->view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.minimumSize(), view.maximumSize());
        QCOMPARE(view.size(), view.minimumSize());

        // A box over the game leaves the window's size as it was.
        const QSize before = view.size();
        QSize during;
        testing_support::BoxDriver driver({[&](QWidget* box) {
            during = view.size();
            testing_support::clickOk(box);
        }});
        launch.session->toolkit.MsgBox("vous avez perdu");
        QCOMPARE(during, before);
    }
};

BRAMLO_QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
