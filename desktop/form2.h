// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speed dialog: the player types the period of the game clock, and "Vallider" starts the game.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace desktop {

class GameView;

/// A dialog for the desktop (a screen reader announces it as one, a tiling
/// desktop floats it), freed once closed, by "Vallider" or by its close box.
class Form2 : public QDialog {
    Q_OBJECT
public:
    /// Brings the game window into being on first call, not yet loaded, and returns it.
    using ReachGame = std::function<GameView&()>;

    explicit Form2(ReachGame reachGame, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QLabel* Label4;
    QPushButton* Command1;
    QLabel* Label5;
    QLabel* Label6;

    /// "Vallider": the host starts the game (game::Host::vallider), then the dialog closes.
    void Command1_Click();

protected:
    /// Enter and Escape are keys like any other here: neither validates nor closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReachGame reachGame_;
};

} // namespace desktop
