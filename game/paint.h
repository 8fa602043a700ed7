// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How every edition paints the game window: the places a change paints again, and each object's drawing
// calls in device pixels. A painter only turns the calls into its own; it decides nothing of where or what.

#include "game/form1.h"
#include "game/scene.h"
#include "game/toolkit.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

/// A rectangle of whole device pixels: [left, right) × [top, bottom).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool intersects(const PixelRect& o) const
    {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The smallest rectangle that holds both.
PixelRect united(const PixelRect& a, const PixelRect& b);

/// A rectangle filled with one colour; none: the window's background, the desktop's.
struct FillOp {
    PixelRect rect;
    std::optional<Rgb> colour;
    friend bool operator==(const FillOp&, const FillOp&) = default;
};

/// An antialiased ellipse through the box's edges, its pen `pen` device pixels
/// wide centred on them, filled inside when `fill` is set.
struct EllipseOp {
    double left = 0, top = 0, right = 0, bottom = 0;
    double pen = 1;
    std::optional<Rgb> fill;
    Rgb outline{};
    friend bool operator==(const EllipseOp&, const EllipseOp&) = default;
};

/// A straight antialiased segment between two points, `pen` device pixels wide.
struct SegmentOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double pen = 1;
    Rgb colour{};
    friend bool operator==(const SegmentOp&, const SegmentOp&) = default;
};

/// The font a label's text is drawn in: the label's, its gaps filled with the
/// window's (families, size). Read in place: it lives as long as the label.
struct FontInUse {
    const std::vector<std::string>* families = nullptr; ///< by preference, never empty
    double pointSize = 0;                               ///< more than 0
    bool monospace = false;                             ///< style hint when no family is installed
    friend bool operator==(const FontInUse&, const FontInUse&) = default;
};

/// A label's text clipped to its box: centred on one line, or wrapped at blanks
/// from the top-left corner; no colour: the window's text colour.
struct TextOp {
    PixelRect rect;
    const std::string* text = nullptr; ///< the label's caption, UTF-8; lives as long as the label
    FontInUse font;
    std::optional<Rgb> colour;
    bool centred = false;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

using PaintOp = std::variant<FillOp, EllipseOp, SegmentOp, TextOp>;

/// The device pixels that painting the object may touch; empty when it is hidden
/// or has no size. Both repainting and the paint list use it, so they agree.
PixelRect paintedRect(const Shape& shape, double ratio);
PixelRect paintedRect(const Label& label, double ratio);
PixelRect paintedRect(const Line& line, double ratio);

/// The drawing calls of one object (none when it is hidden), in this order.
void paintObject(const Shape& shape, double ratio, std::vector<PaintOp>& ops);
void paintObject(const Label& label, double ratio, std::vector<PaintOp>& ops);
void paintObject(const Line& line, double ratio, std::vector<PaintOp>& ops);

/// Where the changed objects must be painted again: where each was and is now,
/// overlapping places merged where their union is no larger than the two.
std::vector<PixelRect> repaintPlaces(const std::vector<ObjectChange>& changes, double ratio);

/// Each place filled with the background, then every shown object that reaches into one, lowest
/// first: painted through a clip to the places, the pixels of a whole paint there.
std::vector<PaintOp> paintList(const Form1& form, double ratio, const std::vector<PixelRect>& places);

/// The device pixels that a call may touch, its antialiased edges included; a
/// text's, its box (every painter clips a text to it).
PixelRect reachOf(const PaintOp& op);

/// Whether painting `ops` needs the clip to `places`: false when each call stays
/// inside one, so a painter for which a clip is dear can leave it out.
bool needsClip(const std::vector<PaintOp>& ops, const std::vector<PixelRect>& places);

} // namespace game
