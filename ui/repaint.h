#pragma once
// Repainting only what changed: the game window remembers where each drawn
// object was when it last asked for a paint, and after a handler asks for the
// pixels of the objects that moved, appeared, vanished or changed their text.

#include "game/form1.h"

#include <QRect>
#include <QRegion>

#include <optional>
#include <string>
#include <vector>

namespace ui {

/// The pixels that painting an object may touch, in logical pixels; empty for a
/// hidden one. The same box serves to ask for a repaint and to skip objects
/// outside the region being painted, so the two always agree.
QRect paintedRect(const Rect& object);
QRect paintedRect(const Line& line);

/// What the window shows of each drawn object, as last recorded.
class ShownObjects {
public:
    /// The pixels that differ between the objects as last recorded and as they
    /// are now (old and new boxes of each object changed), then records them as
    /// now. Nothing recorded yet: no answer, the whole window is to be painted.
    std::optional<QRegion> takeChanges(const game::Form1& form);

private:
    struct Shown {
        int a = 0, b = 0, c = 0, d = 0;   ///< Left, Top, Width, Height, or X1, Y1, X2, Y2 of a line
        bool visible = false;
        std::string caption;
        QRect pixels;                     ///< paintedRect as shown
    };
    static bool same(const Shown& shown, const Rect& object);
    static bool same(const Shown& shown, const Label& label);
    static bool same(const Shown& shown, const Line& line);
    static void record(Shown& shown, const Rect& object);
    static void record(Shown& shown, const Label& label);
    static void record(Shown& shown, const Line& line);

    std::vector<Shown> shown_;
};

} // namespace ui
