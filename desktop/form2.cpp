// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/form2.h"

#include "game/speed_dialog.h"
#include "desktop/accessible.h"
#include "desktop/gameview.h"
#include "desktop/painting.h"
#include "desktop/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace desktop {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect pixelRect(const game::Rect& twips) { return toPixelRect(twips).toRect(); }

QWidget* makeObject(QWidget* parent, const game::DialogObject& object)
{
    QWidget* widget = nullptr;
    switch (object.kind) {
    case game::DialogObject::Kind::Label: {
        auto* label = new QLabel(fromUtf8(object.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case game::DialogObject::Kind::TextBox: widget = new QLineEdit(fromUtf8(object.text), parent); break;
    case game::DialogObject::Kind::Button: {
        auto* button = new QPushButton(fromUtf8(object.text), parent);
        // Neither default nor auto-default: Enter in the text box does not validate.
        button->setAutoDefault(game::speedDialog.enterValidates);
        button->setDefault(game::speedDialog.enterValidates);
        widget = button;
        break;
    }
    }
    widget->setObjectName(fromUtf8(object.name));
    widget->setGeometry(pixelRect(object.place));
    if (object.back) {
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, toQColor(*object.back));
        widget->setPalette(palette);
    }
    widget->setAccessibleName(QString::fromStdString(game::accessibleNameOf(object)));
    return widget;
}

} // namespace

Form2::Form2(ReachGame reachGame, QWidget* parent) : QDialog(parent), reachGame_(std::move(reachGame))
{
    const game::SpeedDialog& dialog = game::speedDialog;
    installAccessibles();
    setWindowTitle(fromUtf8(dialog.caption));
    // Closed means freed: nothing of the dialog stays in memory or before a screen reader.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowFont());
    // The tab order is the order of creation: the text box first, then the button.
    for (const game::DialogObject& object : dialog.objects)
        makeObject(this, object);
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    Label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    Text1 = findChild<QLineEdit*>(QStringLiteral("Text1"));
    Label4 = findChild<QLabel*>(QStringLiteral("Label4"));
    Command1 = findChild<QPushButton*>(QStringLiteral("Command1"));
    Label5 = findChild<QLabel*>(QStringLiteral("Label5"));
    Label6 = findChild<QLabel*>(QStringLiteral("Label6"));

    // What a screen reader says: the window's title "Form2" means nothing to a player.
    setAccessibleName(fromUtf8(dialog.accessibleName));
    Text1->setAccessibleDescription(QString::fromStdString(game::speedTextHelp()));

    placeWindow(*this, dialog.frame);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // Once framed, the dialog's outer frame gets the dialog's size.
    whenFramed(*this, [this] { placeWindow(*this, game::speedDialog.frame); });
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // A plain window's handling, not QDialog's: Enter would click a default
    // button and Escape would close the dialog, and so end the program.
    QWidget::keyPressEvent(event);
}

void Form2::Command1_Click()
{
    reachGame_().host().vallider(Text1->text().toStdString());
    close();
}

} // namespace desktop
