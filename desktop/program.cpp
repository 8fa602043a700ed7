#include "desktop/program.h"

#include "desktop/french.h"
#include "desktop/launch.h"
#include "desktop/platform_choice.h"

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

namespace desktop {
namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

/// The platforms the game prefers here (desktop/platform_choice.h), "" for Qt's own choice.
std::string platformsHere(int argc, const char* const argv[])
{
    Surroundings s;
    s.qpaPlatform = environment("QT_QPA_PLATFORM");
    s.platformArgument = namesAPlatform(argc, argv);
    s.sessionType = environment("XDG_SESSION_TYPE");
    s.waylandDisplay = environment("WAYLAND_DISPLAY");
    s.x11Display = environment("DISPLAY");
    s.currentDesktop = environment("XDG_CURRENT_DESKTOP");
    return preferredPlatforms(s);
}

} // namespace

int runProgram(int argc, char* argv[], const std::function<void(Session&)>& created)
{
    // The preferred platforms go to Qt as "-platform" right after the program's
    // name, in the program's own copy of its arguments, which outlives the
    // application; nothing in the environment changes.
    std::string platforms = platformsHere(argc, argv);
    static char platformSwitch[] = "-platform";
    std::vector<char*> arguments(argv, argv + argc);
    if (!platforms.empty())
        arguments.insert(arguments.begin() + 1, {platformSwitch, platforms.data()});
    arguments.push_back(nullptr);
    int count = static_cast<int>(arguments.size()) - 1;

    QApplication application(count, arguments.data());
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
