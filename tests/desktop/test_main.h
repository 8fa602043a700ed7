// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main of every Qt test: QTEST_MAIN's, except that on Wayland the test
// leaves without tearing the application down. Qt 6.4's Wayland client can
// hang for good in ~QWaylandDisplay, waiting for its event thread, once every
// test has passed; the verdict is known by then, and a hang would only hide it.

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#define BRAMLO_QTEST_MAIN(TestObject)                                      \
    int main(int argc, char* argv[])                                       \
    {                                                                      \
        QApplication app(argc, argv);                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                           \
        TestObject tc;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        const int status = QTest::qExec(&tc, argc, argv);                  \
        if (QGuiApplication::platformName() == QLatin1String("wayland")) { \
            std::fflush(stdout);                                           \
            std::fflush(stderr);                                           \
            std::_Exit(status);                                            \
        }                                                                  \
        return status;                                                     \
    }
