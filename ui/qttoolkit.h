#pragma once
// The desktop services of the game on Qt: plain-text modal boxes, the end of
// the program, and a random source seeded from the clock.

#include "game/toolkit.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <random>

namespace ui {

/// The title of every box of the game.
inline constexpr const char* boxTitle = "Bramlo";

class QtToolkit final : public game::Toolkit {
public:
    /// The boxes open over this window (the game window), or centred on the screen when null.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    void MsgBox(const std::string& text) override;
    std::string InputBox(const std::string& prompt) override;
    [[noreturn]] void End() override;
    double Rnd() override;
    void Randomize() override;
    /// Seeds the random source with a number of one's choice: the same seed replays the same bonuses.
    void seed(std::uint64_t value) { random_.seed(value); }
    /// The next values of Rnd(), in [0, 1), before the random source's: a test places the bonus with them.
    void queueDraw(double r) { draws_.push_back(r); }

private:
    QPointer<QWidget> parent_;
    std::mt19937_64 random_{};
    std::deque<double> draws_;
};

} // namespace ui
