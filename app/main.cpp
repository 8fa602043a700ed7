// bramlo: choose the speed, then play.

#include "app/launch.h"
#include "ui/french.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bramlo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(BRAMLO_APP_ID));
    // Qt's buttons and menus in French; without Qt's translation the boxes still say "OK" and "Annuler".
    ui::speakFrench(application);

    app::Launch launch([&application](app::Session& session) {
        // The end of the game ends the program at once, with status 0.
        QObject::connect(&session.view, &ui::GameView::ended, &application, [] { QApplication::exit(0); });
    });
    launch.speed->show();
    return QApplication::exec();
}
