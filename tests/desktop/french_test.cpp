// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every word of the boxes and of the text boxes' menus in French, whatever the
// locale the program starts in (ctest runs this under LANG=C, en_US and fr_FR).

#include "tests/desktop/test_main.h"
#include "desktop/form2.h"
#include "box_driver.h"
#include "desktop/french.h"
#include "desktop/qttoolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

using namespace testing_support;

/// The texts of the buttons of a box, without their shortcut marks, in the order of the box.
QStringList buttonTexts(QWidget* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

/// The words of a text box's right-click menu.
QStringList menuTexts(QLineEdit* field)
{
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); // less its shortcut
    return texts;
}

/// The buttons of the name box, and the words of its field's menu.
struct NameBox {
    QStringList buttons, menu;
};
NameBox openTheNameBox()
{
    desktop::QtToolkit toolkit;
    NameBox seen;
    BoxDriver driver({[&seen](QWidget* box) {
        seen.buttons = buttonTexts(box);
        seen.menu = menuTexts(box->findChild<QLineEdit*>());
        pressEscape(box);
    }});
    toolkit.InputBox("Entrez votre nom");
    return seen;
}

} // namespace

class FrenchTest : public QObject {
    Q_OBJECT
private slots:
    // First, before Qt's translation is loaded: where it is missing, the game's
    // own boxes still name their buttons in French.
    void withoutQtsTranslationTheBoxesStillSayAnnuler()
    {
        QVERIFY(!desktop::speakFrench(*qApp, QStringLiteral("/nonexistent")));
        QCOMPARE(openTheNameBox().buttons, QStringList({"Annuler", "OK"}));
        desktop::QtToolkit toolkit;
        QStringList buttons;
        BoxDriver driver({[&buttons](QWidget* box) {
            buttons = buttonTexts(box);
            clickOk(box);
        }});
        toolkit.MsgBox("vous avez perdu");
        QCOMPARE(buttons, QStringList({"OK"}));
    }

    void qtsTranslationIsThere()
    {
        QVERIFY2(desktop::speakFrench(*qApp),
                 qPrintable("no qtbase_fr.qm in " + desktop::qtTranslationsFolder() + " (qt6-translations-l10n)"));
    }

    void theNameBoxIsFrench()
    {
        const NameBox seen = openTheNameBox();
        QCOMPARE(seen.buttons, QStringList({"Annuler", "OK"}));
        QVERIFY2(seen.menu.contains("Copier") && seen.menu.contains("Coller") && seen.menu.contains("Couper"),
                 qPrintable(seen.menu.join(", ")));
        QVERIFY2(!seen.menu.contains("Copy") && !seen.menu.contains("Paste"), qPrintable(seen.menu.join(", ")));
    }

    void aLongNamesBoxOffersItsDetailsInFrench()
    {
        desktop::QtToolkit toolkit;
        QStringList buttons;
        BoxDriver driver({[&buttons](QWidget* box) {
            buttons = buttonTexts(box);
            clickOk(box);
        }});
        toolkit.MsgBox("votre score est de 10 " + std::string(600, 'a'));
        // Qt's French says "Montrer les détails...".
        QCOMPARE(buttons.size(), 2);
        QVERIFY2(buttons.front().contains(QString::fromUtf8("détails")), qPrintable(buttons.front()));
        QCOMPARE(buttons.back(), QStringLiteral("OK"));
    }

    void theSpeedBoxMenuIsFrench()
    {
        desktop::Form2 speed([]() -> desktop::GameView& { throw std::logic_error("no game in this test"); });
        const QStringList menu = menuTexts(speed.Text1);
        QVERIFY2(menu.contains("Copier") && menu.contains("Coller") && menu.contains("Tout sélectionner"),
                 qPrintable(menu.join(", ")));
    }
};

BRAMLO_QTEST_MAIN(FrenchTest)
#include "french_test.moc"
