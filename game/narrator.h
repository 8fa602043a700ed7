// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the game: the window's name with the scores,
// where the bonus lies (read when asked), and what changed, said once.

#include "game/form1.h"

#include <optional>
#include <string>

namespace game {

/// Where the bonus lies from the head, in steps of the head, and its heading, e.g.
/// "bonus : 3 cases à droite, 5 cases plus haut. La tête va vers la droite."
std::string whereTheBonusLies(const Form1& form);

/// What a sighted player reads of the game's progress.
struct Progress {
    std::string levelScore; ///< e.g. "Score Niveau 10"
    std::string totalScore; ///< e.g. "Score Total 110"
    int level = 0;
    bool gateOpen = false;
    friend bool operator==(const Progress&, const Progress&) = default;
};

Progress progressOf(const Form1& form);

/// The new level, the scores when either changed, the gate when it opened, in this order;
/// nothing when none of them changed (a gate that closes is never said).
std::optional<std::string> announcement(const Progress& before, const Progress& now);

/// The window's announcers, which say the announcements in turn.
constexpr int announcerCount = 4;

/// A text to say once, and which of the window's announcers says it.
struct Announcement {
    std::string text;
    int announcer = 0;
};

/// What a screen reader is to be told anew; none where nothing changed.
struct Narration {
    std::optional<std::string> spokenName;  ///< the window's name, with the scores
    std::optional<std::string> description; ///< where the bonus lies, read when asked
    std::optional<Announcement> announcement;
};

class Narrator {
public:
    /// The window's name and where the bonus lies where they changed, and once
    /// announcing, what changed in the progress; all now taken as told.
    Narration changes(const Form1& form);
    /// From now on each change of the progress is said once; what the window
    /// shows now is said by its name, not announced.
    void startAnnouncing() { announcing_ = true; }
    /// The screen knows nothing yet: the next changes() tell the name and the description.
    void forget();

private:
    std::optional<std::string> spokenName_, description_;
    Progress told_; ///< the progress as last told
    bool announcing_ = false;
    int nextAnnouncer_ = 0;
};

} // namespace game
