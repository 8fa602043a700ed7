#include "desktop/program.h"

#include "desktop/french.h"
#include "desktop/launch.h"

#include <QApplication>

namespace desktop {

int runProgram(int argc, char* argv[], const std::function<void(Session&)>& created)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bramlo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(BRAMLO_APP_ID));
    // Qt's buttons and menus in French; without Qt's translation the boxes still say "OK" and "Annuler".
    speakFrench(application);

    Launch launch([&application, &created](Session& session) {
        // The end of the game ends the program at once, with status 0.
        QObject::connect(&session.view, &GameView::ended, &application, [] { QApplication::exit(0); });
        if (created)
            created(session);
    });
    launch.speed->show();
    return QApplication::exec();
}

} // namespace desktop
