// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the game's modal boxes from outside, as a player would: one action
// per box, in turn, noting each box's text and the format it is shown in.

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <vector>

namespace testing_support {

class BoxDriver : public QObject {
public:
    using Action = std::function<void(QWidget* box)>;

    explicit BoxDriver(std::vector<Action> actions) : actions_(std::move(actions))
    {
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(2);
    }
    QStringList texts;             ///< each box's text or prompt, in order
    QList<Qt::TextFormat> formats; ///< the format each text is shown in

private:
    void look()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == current_ || next_ >= actions_.size())
            return;
        current_ = box;
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            texts << message->text();
            formats << message->textFormat();
        } else if (auto* input = qobject_cast<QInputDialog*>(box)) {
            texts << input->labelText();
            const QList<QLabel*> labels = input->findChildren<QLabel*>();
            formats << (labels.isEmpty() ? Qt::AutoText : labels.front()->textFormat());
        }
        actions_[next_++](box);
    }

    QTimer poll_;
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    QPointer<QWidget> current_;
};

/// OK, or the input box accepted.
inline void clickOk(QWidget* box)
{
    if (auto* message = qobject_cast<QMessageBox*>(box))
        message->button(QMessageBox::Ok)->click();
    else
        qobject_cast<QDialog*>(box)->accept();
}

inline void pressEscape(QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }

/// The close box, as the window manager closes a window.
inline void closeBox(QWidget* box) { box->windowHandle()->close(); }

/// Types a name into the input box, as an input method types it (accents and emoji included), then Enter.
inline BoxDriver::Action typeName(const QString& name)
{
    return [name](QWidget* box) {
        QLineEdit* field = box->findChild<QLineEdit*>();
        field->insert(name);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

} // namespace testing_support
