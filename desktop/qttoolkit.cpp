// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qttoolkit.h"

#include "desktop/accessible.h"
#include "desktop/window_frame.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBoundaryFinder>
#include <QWindow>

namespace desktop {
namespace {

// A box must fit on the screen whatever the player typed as a name.
constexpr int longestUnbrokenRun = 30; // characters the box leaves without a chance to wrap
constexpr int mostCharactersShown = 500;
constexpr int mostLinesShown = 12;
constexpr QChar zeroWidthSpace(0x200B);

/// The text up to its last grapheme boundary at or before `limit` characters and
/// `lines` line feeds, with "…" when anything was left out.
QString shortened(const QString& text, qsizetype limit, int lines)
{
    qsizetype end = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at != -1 && at <= limit; at = graphemes.toNextBoundary()) {
        if (text.at(at - 1) == QLatin1Char('\n') && --lines == 0)
            break;
        end = at;
    }
    return end == text.size() ? text : text.left(end) + QChar(0x2026);
}

/// A label wraps only where a line may break: a name typed without blanks would
/// make the box wider than the screen. A zero-width space after every run of
/// characters without a break lets it wrap there, and shows nothing.
QString wrappable(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / longestUnbrokenRun);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    int run = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at != -1; at = graphemes.toNextBoundary()) {
        out += QStringView(text).mid(from, at - from);
        lineBreaks.setPosition(at);
        if (lineBreaks.isAtBoundary() || text.at(at - 1).isSpace())
            run = 0;
        else if (++run == longestUnbrokenRun) {
            out += zeroWidthSpace;
            run = 0;
        }
        from = at;
    }
    return out;
}

} // namespace

int QtToolkit::widthForTheTitle() const
{
    if (!roomForTheBarsButtons_ || !parent_ || !parent_->windowHandle())
        return 0;
    // The game window is framed by now: its bar is the one every box gets.
    const int bar = barHeight(*parent_);
    if (bar <= 0)
        return 0;
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return title.horizontalAdvance(QString::fromUtf8(boxTitle)) + barHeightsBesideTheTitle_ * bar;
}

// Boxes are built by hand so that their texts are plain text: a name typed as
// "<b>Ana</b>" or "Tom & Jerry" is shown exactly as typed, never as markup.
void QtToolkit::MsgBox(const std::string& text)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromUtf8(boxTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    const QString whole = QString::fromStdString(text);
    const QString shown = shortened(whole, mostCharactersShown, mostLinesShown);
    box.setText(wrappable(shown));
    box.setAccessibleName(QString::fromUtf8(boxTitle));
    // A screen reader reads the box's text, then its description: a text shown
    // whole is read once; one cut short is read whole in the description.
    if (shown != whole)
        box.setAccessibleDescription(whole);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK")); // French even without Qt's translation
    if (shown != whole)
        box.setDetailedText(whole);       // too long to show whole: all of it, in a scrolling field
    box.setEscapeButton(QMessageBox::Ok); // Escape and the close box dismiss it like OK
    // The box takes the width of its text's label, which it lays out on showing.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label && widthForTheTitle() > 0) {
        const QMargins around = box.layout()->contentsMargins();
        label->setMinimumWidth(widthForTheTitle() - around.left() - around.right());
    }
    box.exec();
}

std::string QtToolkit::InputBox(const std::string& prompt)
{
    installAccessibles(); // the name's field read whole
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromUtf8(boxTitle));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QString::fromStdString(prompt));
    // French even without Qt's translation.
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annuler"));
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setAccessibleName(QString::fromUtf8(boxTitle));
    if (auto* field = box.findChild<QLineEdit*>()) {
        field->setAccessibleName(box.labelText());
        // The box takes the width of its layout, whatever its own least width says:
        // the field, across it, makes the room.
        if (const int room = widthForTheTitle(); room > 0 && box.layout()) {
            const QMargins around = box.layout()->contentsMargins();
            field->setMinimumWidth(room - around.left() - around.right());
        }
    }
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.textValue().toStdString();
}

void QtToolkit::End() { throw game::GameEnded{}; }

} // namespace desktop
