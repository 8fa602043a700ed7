#include "ui/repaint.h"

#include "ui/painting.h"
#include "ui/twips.h"

#include <algorithm>
#include <cstdlib>

namespace ui {
namespace {

// One pixel of margin beyond the smallest pixel box that holds the object:
// rounding at any device pixel ratio and the head's antialiased edge stay inside.
QRect withMargin(const QRectF& box) { return box.toAlignedRect().adjusted(-1, -1, 1, 1); }

} // namespace

QRect paintedRect(const Rect& object)
{
    if (!object.Visible || object.Width <= 0 || object.Height <= 0)
        return {};
    return withMargin(toPixelRect(object));
}

QRect paintedRect(const Line& line)
{
    if (!line.Visible)
        return {};
    const qreal x1 = toPixels(line.X1), y1 = toPixels(line.Y1), x2 = toPixels(line.X2), y2 = toPixels(line.Y2);
    // A line is at least a one-pixel band, as it is painted.
    return withMargin(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1.0, std::abs(y2 - y1) + 1.0));
}

bool ShownObjects::same(const Shown& shown, const Rect& object)
{
    return shown.visible == object.Visible && shown.a == object.Left && shown.b == object.Top &&
           shown.c == object.Width && shown.d == object.Height;
}

bool ShownObjects::same(const Shown& shown, const Label& label)
{
    return same(shown, static_cast<const Rect&>(label)) && shown.caption == label.Caption;
}

bool ShownObjects::same(const Shown& shown, const Line& line)
{
    return shown.visible == line.Visible && shown.a == line.X1 && shown.b == line.Y1 && shown.c == line.X2 &&
           shown.d == line.Y2;
}

void ShownObjects::record(Shown& shown, const Rect& object)
{
    shown.a = object.Left;
    shown.b = object.Top;
    shown.c = object.Width;
    shown.d = object.Height;
    shown.visible = object.Visible;
    shown.pixels = paintedRect(object);
}

void ShownObjects::record(Shown& shown, const Label& label)
{
    record(shown, static_cast<const Rect&>(label));
    shown.caption = label.Caption;
}

void ShownObjects::record(Shown& shown, const Line& line)
{
    shown.a = line.X1;
    shown.b = line.Y1;
    shown.c = line.X2;
    shown.d = line.Y2;
    shown.visible = line.Visible;
    shown.pixels = paintedRect(line);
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
