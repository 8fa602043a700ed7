// bramlo: choose the speed, then play.

#include "app/form2.h"
#include "app/session.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bramlo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(BRAMLO_APP_ID));

    std::unique_ptr<app::Session> session;   // the game window comes into being at "Vallider"
    app::Form2 speed([&session, &application]() -> ui::GameView& {
        if (!session) {
            session = std::make_unique<app::Session>();
            // The end of the game ends the program at once, with status 0.
            QObject::connect(&session->view, &ui::GameView::ended, &application, [] { QApplication::exit(0); });
            session->view.load();
        }
        return session->view;
    });
    speed.show();
    return QApplication::exec();
}
