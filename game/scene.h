// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What changed of the game window since its screen was last told: the host tells it, the paint list paints it.

#include "game/form1.h"
#include "game/toolkit.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

/// One drawn object of the game window, as it stands now.
using DrawnObject = std::variant<const Shape*, const Label*, const Line*>;

/// Where an object stands, in twips: a shape's or a label's box, or a line's ends.
using Placement = std::variant<Rect, LineEnds>;

inline Placement placementOf(const Rect& object) { return Rect{object.Left, object.Top, object.Width, object.Height}; }
inline Placement placementOf(const Line& line) { return LineEnds(line); }

/// An object whose look on the screen differs from what the screen was last told.
struct ObjectChange {
    enum class Kind {
        Appeared, ///< hidden before, shown now
        Moved,    ///< shown before and now, at another place or size
        Changed,  ///< shown before and now, at the same place, with another text
        Hidden,   ///< shown before, hidden now
    };
    Kind kind;
    int index;          ///< its place in the window's stack, 0 the lowest (Form1::forEachObjectBottomUp)
    DrawnObject object; ///< as it is now
    Placement before;   ///< where it was last shown; meaningless when it appeared
};

/// What changed of the game window since the screen was last told; none where nothing did.
struct WindowChanges {
    std::optional<std::string> caption;
    std::optional<Rect> frame; ///< the outer frame on the screen
    std::optional<int> period; ///< the clock's, 0 stopping it
    std::vector<ObjectChange> objects;
};

/// What a screen was last told of the window: caption, frame, clock, and each object.
class Scene {
public:
    /// What changed since the last call, now taken as told; everything the first time.
    WindowChanges changes(const Form1& form);
    /// The screen knows nothing yet: the next changes() are everything.
    void forget();
    /// The objects that changed, lowest of the stack first, now taken as told.
    std::vector<ObjectChange> objectChanges(const Form1& form);

private:
    struct Shown {
        Placement placement;
        bool visible = false;
        std::string caption; ///< a label's text
    };
    template <class Object>
    void update(Shown& shown, const Object& object, int index, std::vector<ObjectChange>& changes);

    std::optional<std::string> caption_;
    std::optional<Rect> frame_;
    std::optional<int> period_;
    std::vector<Shown> shown_; ///< empty until the screen was first told
};

} // namespace game
