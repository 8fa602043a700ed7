#pragma once
// Repainting only what changed: the game window remembers where each drawn
// object was when it last asked for a paint, and after a handler asks for the
// pixels of the objects that moved, appeared, vanished or changed their text.

#include "game/form1.h"

#include <QRect>
#include <QRegion>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/// What the window shows of each drawn object, as last recorded.
class ShownObjects {
public:
    /// The pixels that differ between the objects as last recorded and as they
    /// are now (old and new boxes of each object changed), then records them as
    /// now. Nothing recorded yet: no answer, the whole window is to be painted.
    std::optional<QRegion> takeChanges(const game::Form1& form);

private:
    struct Shown {
        std::array<int, 4> geometry{};   ///< Left, Top, Width, Height; or X1, Y1, X2, Y2 of a line
        bool visible = false;
        std::string caption;             ///< a label's text
        QRect pixels;                    ///< paintedRect as shown
    };
    template <class Object>
    static bool same(const Shown& shown, const Object& object);
    template <class Object>
    static void record(Shown& shown, const Object& object);

    std::vector<Shown> shown_;
};

} // namespace ui
