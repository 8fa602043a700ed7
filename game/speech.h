#pragma once
// What the game says to a player who cannot see it: where the bonus lies and
// where the head goes, asked for at will; and what changed in the texts a
// sighted player reads (the scores, the level, the gate), said as it changes.

#include "game/form1.h"

#include <optional>
#include <string>

namespace game {

/// Where the bonus lies from the head, in steps of the head, and its heading, e.g.
/// "bonus : 3 cases à droite, 5 cases plus haut. La tête va vers la droite."
std::string whereTheBonusLies(const Form1& form);

/// What a sighted player reads of the game's progress.
struct Progress {
    std::string levelScore;   ///< e.g. "Score Niveau 10"
    std::string totalScore;   ///< e.g. "Score Total 110"
    int level = 0;
    bool gateOpen = false;
    friend bool operator==(const Progress&, const Progress&) = default;
};

Progress progressOf(const Form1& form);

/// What to say when the progress went from `before` to `now`: the new level, the
/// scores when either changed, the gate when it opened, in this order; nothing
/// when none of them changed (or only the gate closed, with a new level).
std::optional<std::string> announcement(const Progress& before, const Progress& now);

} // namespace game
