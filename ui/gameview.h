#pragma once
// The game window on the screen: paints the objects of Form1, forwards the
// keys typed and the ticks of the clock to its handlers, and applies the
// window's caption, frame and clock period after each of them.

#include "game/form1.h"
#include "ui/repaint.h"
#include "game/toolkit.h"

#include <QTimer>
#include <QWidget>

#include <string>

namespace ui {

class GameView : public QWidget {
    Q_OBJECT
public:
    explicit GameView(game::Form1& form, QWidget* parent = nullptr);

    /// The Load event: show the window, then let the game set up its world.
    void load();
    /// Applies what the game changed (caption, frame, clock, the name that a
    /// screen reader reads with the scores) and repaints the objects that
    /// changed since the last call.
    void sync();

    game::Form1& form() { return form_; }
    /// The clock as it runs now: 0 when stopped.
    int clockInterval() const { return timer_.isActive() ? timer_.interval() : 0; }
    /// True once the game has ended the program; nothing of the game runs after.
    bool hasEnded() const { return ended_; }

signals:
    /// The game is over (after its last box): the program ends here; the clock is already stopped.
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Handler>
    void run(Handler&& handler);
    void applyFrame();
    void applyAccessibleName();

    game::Form1& form_;
    QTimer timer_;
    bool busy_ = false;    ///< a handler of the game is running (its boxes included)
    bool ended_ = false;
    bool closed_ = false;  ///< the player closed the window: the program is ending
    int appliedInterval_ = -1;
    game::Rect appliedFrame_{-1, -1, -1, -1};
    std::string appliedCaption_;
    std::string appliedAccessibleName_;
    ShownObjects shown_;   ///< the objects as the last repaint asked for them
};

} // namespace ui
