// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/program.h"

#include "desktop/command_line.h"
#include "desktop/french.h"
#include "desktop/launch.h"
#include "desktop/platform_choice.h"
#include "desktop/wayland_outputs.h"
#include "desktop/window_frame.h"
#include "desktop/x11_frame.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace desktop {
namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

/// KWin's [Xwayland] Scale: the player's kwinrc over the system's, as KWin reads them.
double kwinXwaylandScale()
{
    std::string folder(environment("XDG_CONFIG_HOME"));
    if (folder.empty() && !environment("HOME").empty())
        folder = std::string(environment("HOME")) + "/.config";
    for (const std::string& path : {folder + "/kwinrc", std::string("/etc/xdg/kwinrc")}) {
        std::ifstream file(path);
        if (!file)
            continue;
        std::ostringstream text;
        text << file.rdbuf();
        if (const std::string whole = text.str(); whole.find("[Xwayland]") != std::string::npos)
            return kwinXwaylandScaleIn(whole);
    }
    return 1;
}

/// What the game asks of Qt and of its boxes here (desktop/platform_choice.h).
PlatformChoice choiceHere(int argc, const char* const argv[])
{
    Surroundings s;
    s.qpaPlatform = environment("QT_QPA_PLATFORM");
    s.platformArgument = namesAPlatform(argc, argv);
    s.sessionType = environment("XDG_SESSION_TYPE");
    s.waylandDisplay = environment("WAYLAND_DISPLAY");
    s.x11Display = environment("DISPLAY");
    s.currentDesktop = environment("XDG_CURRENT_DESKTOP");
    // The compositor is asked of its screens only where the answer can change the choice.
    Surroundings asked = s;
    asked.outputs = {};
    std::vector<OutputScale> outputs;
    if (!choosePlatform(asked).platforms.empty()) {
        outputs = waylandOutputs();
        s.outputs = outputs;
        s.kwinXwaylandScale = kwinXwaylandScale();
    }
    return choosePlatform(s);
}

} // namespace

int runProgram(int argc, char* argv[], const std::function<void(Session&)>& created)
{
    // "--help" and "--version" are answered before Qt starts, so they need no display.
    // printf, which the build's _FORTIFY_SOURCE checks.
    if (const std::optional<std::string> answer = commandLineAnswer(argc, argv, BRAMLO_VERSION)) {
        std::printf("%s", answer->c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // The preferred platforms go to Qt as "-platform" right after the program's
    // name, in the program's own copy of its arguments, which outlives the
    // application; nothing in the environment changes.
    PlatformChoice choice = choiceHere(argc, argv);
    // KWin's bar, which Qt is not told of on Wayland, as its Xwayland frames a window.
    std::optional<FrameMargins> compositorsBar;
    if (choice.compositorDrawsTheBar)
        compositorsBar = windowManagersFrame();
    static char platformSwitch[] = "-platform";
    std::vector<char*> arguments(argv, argv + argc);
    if (!choice.platforms.empty() && argc > 0)
        arguments.insert(arguments.begin() + 1, {platformSwitch, choice.platforms.data()});
    arguments.push_back(nullptr);
    int count = static_cast<int>(arguments.size()) - 1;

    QApplication application(count, arguments.data());
    QApplication::setApplicationName(QStringLiteral("bramlo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(BRAMLO_APP_ID));
    // Qt's buttons and menus in French; without Qt's translation the boxes still say "OK" and "Annuler".
    speakFrench(application);

    // Under Xwayland nothing ties the windows to the menu entry before the game
    // is installed: they show the game's icon themselves.
    const bool underXwayland = !choice.platforms.empty() && QGuiApplication::platformName() == u"xcb";
    if (underXwayland)
        correctFrameExtents(choice.frameExtentsScale);
    else if (compositorsBar && QGuiApplication::platformName() == u"wayland")
        countTheCompositorsBar(*compositorsBar);
    if (underXwayland) {
        QIcon icon;
        for (const int size : {32, 64, 128})
            icon.addFile(QStringLiteral(":/icons/bramlo-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    }
    const bool roomyBoxes = choice.boxesMakeRoomForTheBarsButtons;
    const int besideTheTitle = choice.barHeightsBesideTheTitle;
    Launch launch([&application, &created, roomyBoxes, besideTheTitle](Session& session) {
        session.toolkit.setBoxesMakeRoomForTheBarsButtons(roomyBoxes, besideTheTitle);
        // The end of the game ends the program at once, with status 0.
        QObject::connect(&session.view, &GameView::ended, &application, [] { QApplication::exit(0); });
        if (created)
            created(session);
    });
    launch.speed->show();
    return QApplication::exec();
}

} // namespace desktop
