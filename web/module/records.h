// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records that cross between the page and the module, read and written by the names of boundary.h.

#include "game/keys.h"
#include "game/paint.h"
#include "web/module/boundary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

/// The key that the page wrote into the key record, in the game's terms; a
/// place the page does not declare is none of them.
inline game::Key keyOf(const std::int32_t* record)
{
    namespace b = boundary;
    game::Key key;
    const int length = std::clamp(record[b::key["textLength"]], 0, b::key.slotsOf("text"));
    for (int i = 0; i < length; ++i)
        key.text.push_back(static_cast<char16_t>(record[b::key["text"] + i]));
    if (const int place = record[b::key["place"]]; b::place.holds(place))
        key.place = static_cast<game::Key::Place>(place);
    key.position = record[b::key["position"]];
    const int modifiers = record[b::key["modifiers"]];
    key.shift = (modifiers & b::modifier["shift"]) != 0;
    key.ctrl = (modifiers & b::modifier["ctrl"]) != 0;
    key.alt = (modifiers & b::modifier["alt"]) != 0;
    key.meta = (modifiers & b::modifier["meta"]) != 0;
    key.altGr = (modifiers & b::modifier["altGraph"]) != 0;
    return key;
}

/// Leaves in the key record the units the key typed into the game (as many as
/// it holds: a key types at most its own text's units, or one digit); returns how many.
inline int writeTyped(std::int32_t* record, std::u16string_view units)
{
    namespace b = boundary;
    const int count = std::min(static_cast<int>(units.size()), b::key.slotsOf("typed"));
    for (int i = 0; i < count; ++i)
        record[b::key["typed"] + i] = units[static_cast<std::size_t>(i)];
    return count;
}

inline double colourField(const std::optional<game::Rgb>& colour)
{
    return colour ? (colour->r << 16) | (colour->g << 8) | colour->b : boundary::noColour;
}

// Each drawing call into the boundary::callSlots numbers at `call`, its kind first.
inline void writeCall(const game::FillOp& f, double* call)
{
    namespace b = boundary;
    call[b::callKind] = b::call["fill"];
    call[b::fill["left"]] = f.rect.left;
    call[b::fill["top"]] = f.rect.top;
    call[b::fill["right"]] = f.rect.right;
    call[b::fill["bottom"]] = f.rect.bottom;
    call[b::fill["colour"]] = colourField(f.colour);
}

inline void writeCall(const game::EllipseOp& e, double* call)
{
    namespace b = boundary;
    call[b::callKind] = b::call["ellipse"];
    call[b::ellipse["left"]] = e.left;
    call[b::ellipse["top"]] = e.top;
    call[b::ellipse["right"]] = e.right;
    call[b::ellipse["bottom"]] = e.bottom;
    call[b::ellipse["outline"]] = colourField(e.outline);
    call[b::ellipse["fill"]] = colourField(e.fill);
    call[b::ellipse["pen"]] = e.pen;
}

inline void writeCall(const game::SegmentOp& s, double* call)
{
    namespace b = boundary;
    call[b::callKind] = b::call["segment"];
    call[b::segment["fromX"]] = s.x1;
    call[b::segment["fromY"]] = s.y1;
    call[b::segment["toX"]] = s.x2;
    call[b::segment["toY"]] = s.y2;
    call[b::segment["colour"]] = colourField(s.colour);
    call[b::segment["pen"]] = s.pen;
}

/// A text's caption is read where it lies in the module's memory, during the
/// paint; its font by the number the page was told it by.
inline void writeCall(const game::TextOp& t, int font, double* call)
{
    namespace b = boundary;
    call[b::callKind] = b::call["text"];
    call[b::text["left"]] = t.rect.left;
    call[b::text["top"]] = t.rect.top;
    call[b::text["right"]] = t.rect.right;
    call[b::text["bottom"]] = t.rect.bottom;
    call[b::text["colour"]] = colourField(t.colour);
    call[b::text["caption"]] = static_cast<double>(reinterpret_cast<std::uintptr_t>(t.text->c_str()));
    call[b::text["font"]] = font;
    call[b::text["centred"]] = t.centred ? 1 : 0;
}

} // namespace web
