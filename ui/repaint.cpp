/*
 * Remembers how each object of the form was last seen and reports the pixels to paint again. The
 * first call only fills that memory and returns nothing; later ones compare, record and collect.
 * Entries are matched by position, so the form must visit the same objects in the same order each
 * time.
 */
#include "ui/repaint.h"

#include "ui/painting.h"

#include <array>

namespace ui {
namespace {

/// Where an object stands, in the game's own numbers.
std::array<int, 4> geometryOf(const game::Rect& object) { return {object.Left, object.Top, object.Width, object.Height}; }
std::array<int, 4> geometryOf(const game::Line& line) { return {line.X1, line.Y1, line.X2, line.Y2}; }

// A null caption means the object has none, and both same() and record() then skip it.
const std::string* captionOf(const game::Label& label) { return &label.Caption; }
const std::string* captionOf(const game::Rect&) { return nullptr; }
const std::string* captionOf(const game::Line&) { return nullptr; }

} // namespace

template <class Object>
bool ShownObjects::same(const Shown& shown, const Object& object)
{
    const std::string* caption = captionOf(object);
    return shown.visible == object.Visible && shown.geometry == geometryOf(object) &&
           (caption == nullptr || shown.caption == *caption);
}

template <class Object>
void ShownObjects::record(Shown& shown, const Object& object)
{
    shown.geometry = geometryOf(object);
    shown.visible = object.Visible;
    if (const std::string* caption = captionOf(object))
        shown.caption = *caption;
    shown.pixels = paintedRect(object);
}

std::optional<QRegion> ShownObjects::takeChanges(const game::Form1& form)
{
    const bool first = shown_.empty();
    QRegion changes;
    std::size_t index = 0;
    form.forEachObjectBottomUp([&](const auto& object) {
        if (first)
            shown_.emplace_back();
        Shown& shown = shown_[index++];
        if (!first && same(shown, object))
            return;
        // Copied before record() overwrites it: the old place must be repainted too, or the object
        // would leave a trace there. A box moving from x 10–19 to 13–22 adds 10–22; after a jump
        // further off, the two boxes are added separately.
        const QRect before = shown.pixels;
        record(shown, object);
        const QRect& after = shown.pixels;
        // A step of a few pixels: the old and the new box make one rectangle.
        if (before.intersects(after))
            changes += before.united(after);
        else {
            changes += before;
            changes += after;
        }
    });
    if (first)
        return std::nullopt;
    return changes;
}

} // namespace ui
