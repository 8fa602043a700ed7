#pragma once
// A game played through its host, as a player's edition plays it, on the
// scripted toolkit and a recording screen.

#include "game/host.h"
#include "tests/shared/recording_screen.h"
#include "tests/shared/scripted_toolkit.h"

#include <functional>
#include <string>

namespace testing_support {

/// A toolkit whose boxes can run something while they are open, as a real box's event loop does.
class BusyToolkit final : public ScriptedToolkit {
public:
    std::function<void()> duringBox;
    void MsgBox(const std::string& text) override
    {
        ScriptedToolkit::MsgBox(text);
        if (duringBox)
            duringBox();
    }
};

struct HostedGame {
    BusyToolkit toolkit;
    RecordingScreen screen;
    game::Host host{toolkit, screen};
    game::Form1& form = host.form();

    /// "Vallider" with this speed text, the first bonus on (column, row); then forgets the calls.
    explicit HostedGame(const char* speed = "0", int column = 60, int row = 50)
    {
        toolkit.queueCell(column, row);
        host.vallider(speed);
        screen.take();
    }
};

// Places in the window's stack (Form1::forEachObjectBottomUp).
constexpr int fieldIndex = 0, headIndex = 1, bonusIndex = 2, levelScoreIndex = 4;
constexpr int firstSegmentIndex = 5;
constexpr int gateIndex = firstSegmentIndex + game::segmentCount;
constexpr int firstBarIndex = gateIndex + 1;
constexpr int totalScoreIndex = firstBarIndex + game::barCount + 1;

} // namespace testing_support
