#pragma once
// The game window's objects as an edition last drew them, and what changed
// since: what a screen is told after each handler, and what the paint list
// reads to know where to paint again.

#include "game/form1.h"
#include "game/toolkit.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

class Screen;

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

/// What a screen was last told of the game window: its caption, frame and
/// clock, and each object's place, visibility and text.
class Scene {
public:
    /// Tells the screen what changed since it was last told; everything the first time.
    void tell(const Form1& form, Screen& screen);
    /// The screen knows nothing yet: the next tell() tells it everything.
    void forget();
    /// The objects that changed since the last call, lowest of the stack first
    /// (every shown object at the first call), now taken as told.
    std::vector<ObjectChange> objectChanges(const Form1& form);

private:
    /// What the screen was last told of one object.
    struct Shown {
        Placement placement;
        bool visible = false;
        std::string caption; ///< a label's text
    };
    template <class Object>
    std::optional<ObjectChange::Kind> update(Shown& shown, const Object& object);

    std::optional<std::string> caption_;
    std::optional<Rect> frame_;
    std::optional<int> period_;
    std::vector<Shown> shown_; ///< empty until the screen was first told
};

} // namespace game
