// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as players get it, in the surroundings GNOME and KDE
// Plasma give it, without either desktop: the platform Qt takes from the
// program's choice, the windows' own icon, and the width of the boxes, which
// make room for the buttons of Plasma's title bar. An X server with a window
// manager stands for Xwayland, weston for a Wayland session.
//
//   program_tests --cases        lists the cases
//   program_tests CASE           runs one, in the surroundings its table gives
//
// program_check.sh runs every case with DISPLAY on Xvfb under openbox and
// BRAMLO_WESTON the path of a running weston's socket; BRAMLO_E2E_PATIENCE
// ends a wait that never ends.

#include "desktop/program.h"

#include "desktop/form2.h"
#include "desktop/qttoolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

/// Where the program starts, and what it must then do.
struct Case {
    const char* name;
    const char* sessionType;     ///< XDG_SESSION_TYPE, or null for unset
    const char* currentDesktop;  ///< XDG_CURRENT_DESKTOP
    bool wayland;                ///< WAYLAND_DISPLAY names the running weston
    bool xServer;                ///< DISPLAY names the X server; otherwise one where none answers
    const char* playersPlatform; ///< QT_QPA_PLATFORM, or null
    bool platformArgument;       ///< "-platform xcb" typed after the program's name
    // What the program does there.
    const char* platform; ///< Qt's platform
    bool icon;            ///< the windows show the game's icon at 32, 64 and 128 pixels
    bool roomyBoxes;      ///< boxes as wide as their title and three heights of the bar
};

/* clang-format off */ // one case a row
const Case cases[] = {
    // name                    session    desktop          wayland xServer player  -platform  platform  icon   roomy
    {"plasma-under-xwayland",  "wayland", "KDE",           true,   true,   nullptr, false,    "xcb",     true,  true},
    {"gnome-under-xwayland",   "wayland", "ubuntu:GNOME",  true,   true,   nullptr, false,    "xcb",     true,  false},
    {"plasma-no-wayland-display", "wayland", "KDE",      false,  true,   nullptr, false,    "xcb",     true,  true},
    {"plasma-without-x",       "wayland", "KDE",           true,   false,  nullptr, false,    "wayland", false, false},
    {"plasma-players-choice",  "wayland", "KDE",           true,   true,   "xcb",   false,    "xcb",     false, false},
    {"plasma-players-switch",  "wayland", "KDE",           true,   true,   nullptr, true,     "xcb",     false, false},
    {"plasma-on-x11",          "x11",     "KDE",           false,  true,   nullptr, false,    "xcb",     false, false},
    {"other-desktop-on-x11",   "x11",     "XFCE",          false,  true,   nullptr, false,    "xcb",     false, false},
};
// clang-format on

const Case* chosen = nullptr;
const char* programName = "";
QStringList faults;
int patienceMs = 300'000;

void expect(bool holds, const QString& what)
{
    if (!holds)
        faults << what;
}

void finish()
{
    for (const QString& fault : faults)
        std::fprintf(stderr, "FAIL: %s: %s\n", chosen->name, qPrintable(fault));
    if (faults.isEmpty())
        std::printf("%s: platform %s, icon %s, boxes %s\n", chosen->name, chosen->platform, chosen->icon ? "yes" : "no",
                    chosen->roomyBoxes ? "roomy" : "plain");
    std::fflush(stdout);
    std::fflush(stderr);
    // Qt 6.4's Wayland client can hang for good on its way out (tests/desktop/test_main.h).
    std::_Exit(faults.isEmpty() ? 0 : 1);
}

/// Calls `then` once `ready` holds, looking every 20 ms; a fault after the patience.
void when(std::function<bool()> ready, const QString& what, std::function<void()> then)
{
    auto* poll = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, ready, what, then] {
        if (ready()) {
            poll->deleteLater();
            then();
        } else if (waited.elapsed() > patienceMs) {
            expect(false, QStringLiteral("waited in vain for %1").arg(what));
            finish();
        }
    });
    poll->start(20);
}

/// The width the boxes must leave for the title on the game window's bar.
int roomForTheTitle(const QWidget& view)
{
    const int bar = view.windowHandle()->frameMargins().top();
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return title.horizontalAdvance(QStringLiteral("Bramlo")) + 3 * bar;
}

/// Opens the name box, then a message, from the game's toolkit, and checks their width.
void checkTheBoxes(desktop::Session& session)
{
    const bool framed = session.view.windowHandle()->frameMargins().top() > 0;
    expect(!chosen->roomyBoxes || framed, QStringLiteral("the game window has no title bar"));
    const int room = roomForTheTitle(session.view);
    // The box is active before its layout has set its width: on a busy machine the first look
    // can find Qt's default width. The field across it is the box's widest part, and makes it
    // exactly as wide as the room; otherwise the box has the width of its own layout.
    when(
        [room] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            return box != nullptr && (!chosen->roomyBoxes || box->width() == room);
        },
        QStringLiteral("the name box, %1 pixels wide where the bar asks for room").arg(room),
        [] { qobject_cast<QInputDialog*>(QApplication::activeModalWidget())->reject(); });
    session.toolkit.InputBox("Entrez votre nom");
    when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         QStringLiteral("the message"),
         [room] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
             const QMargins around = box->layout()->contentsMargins();
             // The label's least width, with the box's margins on both sides, is the room asked.
             const int least = label->minimumWidth() + around.left() + around.right();
             if (chosen->roomyBoxes)
                 expect(least == room,
                        QStringLiteral("the message leaves %1 pixels for its title, not %2").arg(least).arg(room));
             box->button(QMessageBox::Ok)->click();
         });
    session.toolkit.MsgBox("vous avez perdu");
    finish();
}

/// Once Qt has started: what it took, then "Vallider" at one tick a second, then the boxes.
void started()
{
    if (!chosen)
        return;
    QTimer::singleShot(0, [] {
        expect(QGuiApplication::platformName() == QLatin1String(chosen->platform),
               QStringLiteral("Qt took the platform %1").arg(QGuiApplication::platformName()));
        // The windows are tied to the installed menu entry, and so to its icon and its name.
        expect(QGuiApplication::desktopFileName() == QLatin1String(BRAMLO_APP_ID),
               QStringLiteral("the desktop file named is \"%1\"").arg(QGuiApplication::desktopFileName()));
        // Qt takes its "-platform" out of the arguments: the program's name alone is left.
        const QStringList arguments = QCoreApplication::arguments();
        expect(arguments.size() == 1 && arguments.front() == QString::fromLocal8Bit(programName),
               QStringLiteral("the arguments left are [%1]").arg(arguments.join(QStringLiteral("] ["))));
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        const QList<QSize> wanted = chosen->icon ? QList<QSize>{{32, 32}, {64, 64}, {128, 128}} : QList<QSize>{};
        QStringList shown;
        for (const QSize& size : sizes)
            shown << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        expect(sizes == wanted, QStringLiteral("the windows' icon has the sizes [%1]").arg(shown.join(u' ')));
        when(
            [] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (qobject_cast<desktop::Form2*>(window) && window->isVisible())
                        return true;
                return false;
            },
            QStringLiteral("the speed dialog"),
            [] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* speed = qobject_cast<desktop::Form2*>(window)) {
                        speed->Text1->setText(QStringLiteral("1000"));
                        speed->Command1->click();
                        return;
                    }
            });
    });
}
Q_COREAPP_STARTUP_FUNCTION(started)

void setOrUnset(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--cases") {
        for (const Case& c : cases)
            std::printf("%s\n", c.name);
        return 0;
    }
    for (const Case& c : cases)
        if (argc == 2 && std::string(argv[1]) == c.name)
            chosen = &c;
    const char* x = std::getenv("DISPLAY");
    const char* weston = std::getenv("BRAMLO_WESTON");
    if (!chosen || !x || !weston) {
        std::fprintf(stderr, "usage: DISPLAY=... BRAMLO_WESTON=<socket> %s CASE | --cases\n", argv[0]);
        return 2;
    }
    if (const char* patience = std::getenv("BRAMLO_E2E_PATIENCE"))
        patienceMs = std::atoi(patience) * 1000;
    const std::string display = x;
    setOrUnset("XDG_SESSION_TYPE", chosen->sessionType);
    setOrUnset("XDG_CURRENT_DESKTOP", chosen->currentDesktop);
    setOrUnset("WAYLAND_DISPLAY", chosen->wayland ? weston : nullptr);
    // A display no X server serves.
    setOrUnset("DISPLAY", chosen->xServer ? display.c_str() : ":59999");
    setOrUnset("QT_QPA_PLATFORM", chosen->playersPlatform);

    programName = argv[0];
    std::vector<char*> arguments{argv[0]};
    static char platformSwitch[] = "-platform", xcb[] = "xcb";
    if (chosen->platformArgument)
        arguments.insert(arguments.end(), {platformSwitch, xcb});
    arguments.push_back(nullptr);
    desktop::runProgram(static_cast<int>(arguments.size()) - 1, arguments.data(), [](desktop::Session& session) {
        // Once the game window is shown, and framed where a window manager frames it.
        when(
            [&session] {
                QWindow* window = session.view.windowHandle();
                return window && window->isExposed() &&
                       (QGuiApplication::platformName() != QLatin1String("xcb") || window->frameMargins().top() > 0);
            },
            QStringLiteral("the game window"),
            [&session] { QTimer::singleShot(0, [&session] { checkTheBoxes(session); }); });
    });
    expect(false, QStringLiteral("the program ended before its checks"));
    finish();
}
