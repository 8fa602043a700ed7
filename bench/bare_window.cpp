// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that the toolkit allows: a bare Qt window of the game window's size
// (600 × 453 logical pixels) with one label and one timer that shows its ticks.
//   bare_window PERIOD     milliseconds; 0 starts no timer

#include "bare.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int period = argc > 1 ? std::atoi(argv[1]) : 100;

    bench::BareWindow bare;
    int ticks = 0;
    QObject::connect(&bare.timer, &QTimer::timeout, &bare.label, [&] { bare.label.setNum(++ticks); });
    if (period > 0)
        bare.timer.start(period);

    bare.window.show();
    return QApplication::exec();
}
