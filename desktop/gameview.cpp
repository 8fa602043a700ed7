// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/gameview.h"

#include "desktop/keys.h"
#include "desktop/painting.h"
#include "desktop/window_frame.h"

#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>

namespace desktop {
namespace {

// The key's place on the keyboard: on Linux, Qt's platforms give the XKB
// keycode as the native scan code; elsewhere that number means another key.
quint32 xkbKeycode(const QKeyEvent& event)
{
#if defined(Q_OS_LINUX)
    return event.nativeScanCode();
#else
    Q_UNUSED(event);
    return 0;
#endif
}

} // namespace

GameView::GameView(game::Host& host, QWidget* parent) : QWidget(parent), host_(host)
{
    installAccessibles();
    setFocusPolicy(Qt::StrongFocus);
    setFont(windowFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Exact periods: a coarse timer fires late at short periods.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { host_.tick(); });
    // Pixels that paint nothing, one shown again with each announcement.
    for (QWidget*& announcer : announcers_) {
        announcer = new QWidget(this);
        announcer->setObjectName(QLatin1String(announcerName));
        announcer->setGeometry(0, 0, 1, 1);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->hide(); // until there is something to say: shown empty, it would be read as the window opens
    }
    host_.setScreen(*this);
}

void GameView::open()
{
    show();
    activateWindow(); // the game window takes the keys from the speed dialog
}

void GameView::caption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

// The score labels are painted, not widgets: the window itself tells a screen
// reader the level and both scores, e.g. "Bramlo niveau 2, Score Niveau 30, Score Total 130".
void GameView::spokenName(const std::string& text) { setAccessibleName(QString::fromStdString(text)); }

void GameView::frame(const game::Rect& outer) { placeWindow(*this, outer); }

void GameView::period(int milliseconds)
{
    if (milliseconds > 0)
        timer_.start(milliseconds);
    else
        timer_.stop(); // 0 stops the clock; Qt's interval 0 would spin
}

void GameView::objects(const std::vector<game::ObjectChange>& changes)
{
    lastRepaint_ = toLogicalRegion(game::repaintPlaces(changes, devicePixelRatioF()), devicePixelRatioF());
    update(lastRepaint_);
}

// Qt 6.4 has no announcement, and Orca speaks none of the name changes Qt sends (they carry no text);
// it speaks a notification's name once, as it is shown. game/narrator.h says which of them speaks.
void GameView::announce(const std::string& text, int announcer)
{
    QWidget* notification = announcers_.at(static_cast<std::size_t>(announcer));
    notification->setAccessibleName(QString::fromStdString(text));
    notification->hide();
    notification->show();
}

// Kept for the window's accessible (desktop/accessible.cpp), which reads it when asked: set as the accessible
// description, it would change at every step and keep a screen reader, and the keys queued behind it, busy.
void GameView::description(const std::string& text) { where_ = QString::fromStdString(text); }

void GameView::gameEnded()
{
    timer_.stop();
    hide();
    emit ended();
}

void GameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once framed, the window's outer frame gets the game's size.
    whenFramed(*this, [this] { placeWindow(*this, form()); });
}

void GameView::closeEvent(QCloseEvent* event)
{
    // Closing the game window ends the program once the event loop sees that no
    // window is left; no tick may run in between, lest a box open over a closed game.
    timer_.stop();
    host_.close();
    QWidget::closeEvent(event);
}

void GameView::paintEvent(QPaintEvent* event)
{
    // Qt clips the painter to the event's region; the paint list holds only the
    // objects that reach into it.
    QPainter painter(this);
    // The ratio of what is painted on: the window's backing store, or an image that renders the window.
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const qreal ratio = target ? target->devicePixelRatioF() : devicePixelRatioF();
    paint(painter, game::paintList(form(), ratio, toDevicePlaces(event->region(), ratio)), ratio, palette());
}

void GameView::keyPressEvent(QKeyEvent* event)
{
    // Only a key of the game is taken: Shift, F1 or a shortcut go on to Qt.
    if (host_.key(keyOf(event->key(), event->modifiers(), event->text(), xkbKeycode(*event))).empty())
        QWidget::keyPressEvent(event);
}

} // namespace desktop
