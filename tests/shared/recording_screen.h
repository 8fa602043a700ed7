// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen for tests: writes down every call of the host, one line each, and
// keeps the last objects told, as told.

#include "game/screen.h"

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
    case game::ObjectChange::Kind::Hidden: return "hidden";
    }
    return "?";
}

class RecordingScreen final : public game::Screen {
public:
    /// Every call but the descriptions, in order: "caption <text>", "objects moved:1 appeared:5", "say <text>"…
    std::vector<std::string> calls;
    std::vector<std::string> descriptions;   ///< kept apart: they change at almost every step
    std::vector<int> announcers;             ///< the announcer of each announcement, in order
    std::vector<game::ObjectChange> changes; ///< as the last objects() told them
    int ends = 0;                            ///< calls of gameEnded()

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
        std::string line = "objects";
        for (const game::ObjectChange& change : told)
            line += " " + nameOf(change.kind) + ":" + std::to_string(change.index);
        calls.push_back(line);
        changes = told;
    }
    void announce(const std::string& text, int announcer) override
    {
        calls.push_back("say " + text);
        announcers.push_back(announcer);
    }
    void description(const std::string& text) override { descriptions.push_back(text); }
    void gameEnded() override
    {
        calls.push_back("ended");
        ++ends;
    }

    /// The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

} // namespace testing_support
