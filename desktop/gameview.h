// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window on the screen, the Qt Screen of the game's host: it paints Form1's objects, applies
// what the host says changed, and forwards its clock's ticks, the keys typed and its closing to the host.

#include "desktop/accessible.h"
#include "game/host.h"

#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <vector>

namespace desktop {

class GameView : public QWidget, public DescribedWindow, private game::Screen {
    Q_OBJECT
public:
    /// Shows the host's game window from now on.
    explicit GameView(game::Host& host, QWidget* parent = nullptr);

    game::Host& host() { return host_; }
    game::Form1& form() { return host_.form(); }
    /// The clock as it runs now: 0 when stopped.
    int clockInterval() const { return timer_.isActive() ? timer_.interval() : 0; }
    bool hasEnded() const { return host_.ended(); }
    /// The pixels that the objects' last change asked to paint again, in logical pixels.
    const QRegion& lastRepaint() const { return lastRepaint_; }
    /// The window's description, read when asked (where-am-I): where the bonus lies and the heading.
    QString description() const override { return where_; }

signals:
    /// The game is over (after its last box): the program ends here; the clock is already stopped.
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void open() override;
    void caption(const std::string& text) override;
    void spokenName(const std::string& text) override;
    void frame(const game::Rect& outer) override;
    void period(int milliseconds) override;
    void objects(const std::vector<game::ObjectChange>& changes) override;
    void announce(const std::string& text, int announcer) override;
    void description(const std::string& text) override;
    void gameEnded() override;

    game::Host& host_;
    QTimer timer_;
    /// Notifications for a screen reader, children of the window.
    std::array<QWidget*, game::announcerCount> announcers_;
    QString where_; ///< see description()
    QRegion lastRepaint_;
};

} // namespace desktop
