// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace game {
namespace {

constexpr Rgb defaultOutline{0, 0, 0};

/// The width of a one-pixel line at this ratio, in whole device pixels, never 0.
int band(double ratio) { return std::max(1, static_cast<int>(std::floor(ratio + 0.5))); }

/// Room around an object's box for rounding at any ratio: one logical pixel.
int margin(double ratio) { return static_cast<int>(std::ceil(ratio)); }

PixelRect widened(const PixelRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

PixelRect boxPixels(const Rect& box, double ratio)
{
    return {toDevicePixels(box.Left, ratio), toDevicePixels(box.Top, ratio),
            toDevicePixels(box.Left + box.Width, ratio), toDevicePixels(box.Top + box.Height, ratio)};
}

/// The pixels of a line given by its ends in twips: at least a band wide, as it is painted.
PixelRect linePixels(const LineEnds& ends, double ratio)
{
    const auto [x1, y1, x2, y2] = ends;
    return {toDevicePixels(std::min(x1, x2), ratio), toDevicePixels(std::min(y1, y2), ratio),
            toDevicePixels(std::max(x1, x2), ratio) + band(ratio),
            toDevicePixels(std::max(y1, y2), ratio) + band(ratio)};
}

/// The device pixels that painting an object standing there may touch.
PixelRect placeOf(const Rect& box, double ratio)
{
    const PixelRect pixels = boxPixels(box, ratio);
    return pixels.empty() ? PixelRect{} : widened(pixels, margin(ratio));
}

PixelRect placeOf(const LineEnds& ends, double ratio) { return widened(linePixels(ends, ratio), margin(ratio)); }

PixelRect placeOf(const Placement& placement, double ratio)
{
    return std::visit([ratio](const auto& where) { return placeOf(where, ratio); }, placement);
}

/// A one-pixel outline inside the box, as four bands: crisp at any ratio, never outside the box.
void innerOutline(const PixelRect& box, Rgb colour, double ratio, std::vector<PaintOp>& ops)
{
    const int w = std::min(band(ratio), box.right - box.left);
    const int h = std::min(band(ratio), box.bottom - box.top);
    ops.push_back(FillOp{{box.left, box.top, box.right, box.top + h}, colour});
    ops.push_back(FillOp{{box.left, box.bottom - h, box.right, box.bottom}, colour});
    ops.push_back(FillOp{{box.left, box.top, box.left + w, box.bottom}, colour});
    ops.push_back(FillOp{{box.right - w, box.top, box.right, box.bottom}, colour});
}

} // namespace

PixelRect united(const PixelRect& a, const PixelRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

PixelRect paintedRect(const Shape& shape, double ratio)
{
    return shape.Visible ? placeOf(static_cast<const Rect&>(shape), ratio) : PixelRect{};
}

PixelRect paintedRect(const Label& label, double ratio)
{
    return label.Visible ? placeOf(static_cast<const Rect&>(label), ratio) : PixelRect{};
}

PixelRect paintedRect(const Line& line, double ratio)
{
    return line.Visible ? placeOf(static_cast<const LineEnds&>(line), ratio) : PixelRect{};
}

void paintObject(const Shape& shape, double ratio, std::vector<PaintOp>& ops)
{
    const PixelRect box = boxPixels(shape, ratio);
    if (!shape.Visible || box.empty())
        return;
    const Rgb outline = shape.outline.value_or(defaultOutline);
    if (shape.kind == Shape::Kind::Circle) {
        // In a box of whole device pixels, so the head looks the same from every side; its pen lies inside.
        const double inset = ratio / 2;
        ops.push_back(EllipseOp{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset, ratio,
                                shape.fill, outline});
        return;
    }
    if (!shape.fill) {
        innerOutline(box, outline, ratio, ops);
        return;
    }
    // The pixels of a fill with four bands of outline over it, in two calls: one
    // when the fill is the outline's colour (the bars) or no room is left inside.
    ops.push_back(FillOp{box, outline});
    const int b = band(ratio);
    if (*shape.fill != outline && box.right - box.left > 2 * b && box.bottom - box.top > 2 * b)
        ops.push_back(FillOp{{box.left + b, box.top + b, box.right - b, box.bottom - b}, shape.fill});
}

void paintObject(const Label& label, double ratio, std::vector<PaintOp>& ops)
{
    const PixelRect box = boxPixels(label, ratio);
    if (!label.Visible || box.empty())
        return;
    // Labels are opaque: their background, then their text.
    ops.push_back(FillOp{box, label.back});
    static const Font window = defaultWindowFont();
    const Font& asked = label.font;
    const FontInUse font{asked.families.empty() ? &window.families : &asked.families,
                         asked.pointSize > 0 ? asked.pointSize : window.pointSize, asked.monospace};
    ops.push_back(TextOp{box, &label.Caption, font, label.fore, label.align == Label::Align::Center});
}

void paintObject(const Line& line, double ratio, std::vector<PaintOp>& ops)
{
    if (!line.Visible)
        return;
    // Level lines are bands of whole pixels like the frame's edges, so the gate
    // covers the frame's black exactly where it lies on the top wall.
    if (line.X1 == line.X2 || line.Y1 == line.Y2) {
        const PixelRect ends = boxPixels({std::min(line.X1, line.X2), std::min(line.Y1, line.Y2),
                                          std::abs(line.X2 - line.X1), std::abs(line.Y2 - line.Y1)},
                                         ratio);
        const bool level = line.Y1 == line.Y2;
        ops.push_back(FillOp{{ends.left, ends.top, level ? ends.right : ends.left + band(ratio),
                              level ? ends.top + band(ratio) : ends.bottom},
                             line.colour});
        return;
    }
    ops.push_back(SegmentOp{static_cast<double>(toDevicePixels(line.X1, ratio)),
                            static_cast<double>(toDevicePixels(line.Y1, ratio)),
                            static_cast<double>(toDevicePixels(line.X2, ratio)),
                            static_cast<double>(toDevicePixels(line.Y2, ratio)), ratio, line.colour});
}

namespace {

long long area(const PixelRect& r) { return r.empty() ? 0 : (long long)(r.right - r.left) * (r.bottom - r.top); }

/// Adds a place, merged with those it overlaps where one rectangle covers no
/// more than the two (a run of the trail along a wall is one place, a turn two).
void addPlace(std::vector<PixelRect>& places, PixelRect place)
{
    for (auto it = places.begin(); it != places.end();) {
        const PixelRect both = united(*it, place);
        if (it->intersects(place) && area(both) <= area(*it) + area(place)) {
            place = both;
            places.erase(it);
            it = places.begin(); // the larger place may now merge with another
        } else {
            ++it;
        }
    }
    places.push_back(place);
}

bool reaches(const PaintOp& op, const std::vector<PixelRect>& places)
{
    const auto* fill = std::get_if<FillOp>(&op);
    return !fill ||
           std::any_of(places.begin(), places.end(), [fill](const PixelRect& p) { return p.intersects(fill->rect); });
}

} // namespace

std::vector<PixelRect> repaintPlaces(const std::vector<ObjectChange>& changes, double ratio)
{
    std::vector<PixelRect> places;
    for (const ObjectChange& change : changes) {
        std::visit(
            [&](const auto* object) {
                const PixelRect before =
                    change.kind == ObjectChange::Kind::Appeared ? PixelRect{} : placeOf(change.before, ratio);
                const PixelRect after = paintedRect(*object, ratio);
                if (before.intersects(after))
                    addPlace(places, united(before, after));
                else {
                    if (!before.empty())
                        addPlace(places, before);
                    if (!after.empty())
                        addPlace(places, after);
                }
            },
            change.object);
    }
    return places;
}

std::vector<PaintOp> paintList(const Form1& form, double ratio, const std::vector<PixelRect>& places)
{
    std::vector<PaintOp> ops;
    for (const PixelRect& place : places)
        ops.push_back(FillOp{place, std::nullopt});
    std::vector<PaintOp> object; // the calls of one object, before those that reach no place are left out
    form.forEachObjectBottomUp([&](const auto& shown) {
        const PixelRect painted = paintedRect(shown, ratio);
        if (std::none_of(places.begin(), places.end(), [&](const PixelRect& p) { return p.intersects(painted); }))
            return;
        object.clear();
        paintObject(shown, ratio, object);
        // A band of an outline far from every place paints nothing there.
        for (PaintOp& op : object)
            if (reaches(op, places))
                ops.push_back(std::move(op));
    });
    return ops;
}

PixelRect reachOf(const PaintOp& op)
{
    // A stroke reaches half its pen beyond its path; antialiasing touches every
    // pixel that any of it covers.
    const auto around = [](double left, double top, double right, double bottom, double halfPen) {
        return PixelRect{static_cast<int>(std::floor(left - halfPen)), static_cast<int>(std::floor(top - halfPen)),
                         static_cast<int>(std::ceil(right + halfPen)), static_cast<int>(std::ceil(bottom + halfPen))};
    };
    return std::visit(
        [&](const auto& call) {
            using Call = std::decay_t<decltype(call)>;
            if constexpr (std::is_same_v<Call, FillOp> || std::is_same_v<Call, TextOp>)
                return call.rect;
            else if constexpr (std::is_same_v<Call, EllipseOp>)
                return around(call.left, call.top, call.right, call.bottom, call.pen / 2);
            else
                return around(std::min(call.x1, call.x2), std::min(call.y1, call.y2), std::max(call.x1, call.x2),
                              std::max(call.y1, call.y2), call.pen / 2);
        },
        op);
}

bool needsClip(const std::vector<PaintOp>& ops, const std::vector<PixelRect>& places)
{
    const auto inside = [](const PixelRect& r, const PixelRect& place) {
        return place.left <= r.left && r.right <= place.right && place.top <= r.top && r.bottom <= place.bottom;
    };
    return !std::all_of(ops.begin(), ops.end(), [&](const PaintOp& op) {
        const PixelRect reach = reachOf(op);
        return reach.empty() ||
               std::any_of(places.begin(), places.end(), [&](const PixelRect& p) { return inside(reach, p); });
    });
}

} // namespace game
