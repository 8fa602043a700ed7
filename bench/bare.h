// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor that the toolkit allows: a bare Qt window of the game window's size
// (600 × 453 logical pixels) with one label and one precise timer, the same in
// every benchmark that compares the game with it.

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace bench {

struct BareWindow {
    BareWindow()
    {
        window.setWindowTitle(QStringLiteral("bare"));
        window.resize(600, 453);
        label.setParent(&window);
        label.setText(QStringLiteral("0"));
        label.setGeometry(480, 48, 65, 17);
        timer.setTimerType(Qt::PreciseTimer);
    }
    QWidget window;
    QLabel label; ///< shows the count of ticks
    QTimer timer;
};

} // namespace bench
