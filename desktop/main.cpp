// bramlo: choose the speed, then play.

#include "desktop/launch.h"
#include "desktop/french.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bramlo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(BRAMLO_APP_ID));
    // Qt's buttons and menus in French; without Qt's translation the boxes still say "OK" and "Annuler".
    desktop::speakFrench(application);

    // For the end-to-end tests: BRAMLO_TEST_DRAWS=r1,r2,... (each in [0, 1)) are the
    // first draws of chance, so a test knows where the bonuses will stand.
    const QStringList draws = qEnvironmentVariable("BRAMLO_TEST_DRAWS").split(u',', Qt::SkipEmptyParts);

    desktop::Launch launch([&application, &draws](desktop::Session& session) {
        // The end of the game ends the program at once, with status 0.
        QObject::connect(&session.view, &desktop::GameView::ended, &application, [] { QApplication::exit(0); });
        for (const QString& draw : draws) {
            bool number = false;
            const double r = draw.toDouble(&number);
            if (number && r >= 0 && r < 1)
                session.toolkit.chance().queue(r);
        }
    });
    launch.speed->show();
    return QApplication::exec();
}
