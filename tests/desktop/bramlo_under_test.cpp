// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bramlo_under_test: the program players get, started the same way, whose
// first draws of chance the end-to-end tests choose, so that they know where
// the bonuses will stand: BRAMLO_TEST_DRAWS=r1,r2,... (each in [0, 1)).

#include "desktop/program.h"

#include <QString>
#include <QStringList>

int main(int argc, char* argv[])
{
    const QStringList draws = qEnvironmentVariable("BRAMLO_TEST_DRAWS").split(u',', Qt::SkipEmptyParts);
    return desktop::runProgram(argc, argv, [&draws](desktop::Session& session) {
        for (const QString& draw : draws) {
            bool number = false;
            const double r = draw.toDouble(&number);
            if (number && r >= 0 && r < 1)
                session.toolkit.chance().queue(r);
        }
    });
}
