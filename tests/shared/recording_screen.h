#pragma once
// A screen for the game's host that writes down what it is told: each call as
// one line, the objects' last changes as they came, and the descriptions apart.

#include "game/host.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline std::string nameOf(game::ObjectChange::Kind kind)
{
    switch (kind) {
    case game::ObjectChange::Kind::Appeared: return "appeared";
    case game::ObjectChange::Kind::Moved: return "moved";
    case game::ObjectChange::Kind::Changed: return "changed";
    case game::ObjectChange::Kind::Went: return "went";
    }
    return "?";
}

class RecordingScreen final : public game::Screen {
public:
    /// One line a call: "open", "caption <text>", "name <text>", "frame <left> <top> <width> <height>",
    /// "period <ms>", "objects <kind>:<index>...", "say <text>", "ended".
    std::vector<std::string> calls;
    /// The descriptions, kept apart: they change at almost every step.
    std::vector<std::string> descriptions;
    /// The changes of the last objects() call, as the host told them.
    std::vector<game::ObjectChange> changes;

    void open() override { calls.push_back("open"); }
    void caption(const std::string& text) override { calls.push_back("caption " + text); }
    void spokenName(const std::string& text) override { calls.push_back("name " + text); }
    void frame(const game::Rect& r) override
    {
        calls.push_back("frame " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
                        std::to_string(r.Width) + " " + std::to_string(r.Height));
    }
    void period(int milliseconds) override { calls.push_back("period " + std::to_string(milliseconds)); }
    void objects(const std::vector<game::ObjectChange>& told) override
    {
        changes = told;
        std::string line = "objects";
        for (const game::ObjectChange& change : told)
            line += " " + nameOf(change.kind) + ":" + std::to_string(change.index);
        calls.push_back(line);
    }
    void announce(const std::string& text) override { calls.push_back("say " + text); }
    void description(const std::string& text) override { descriptions.push_back(text); }
    void gameEnded() override { calls.push_back("ended"); }

    /// The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

} // namespace testing_support
