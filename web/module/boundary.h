// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page and the module say to each other through the module's memory, declared once: the module
// reads the fields by name, the build writes the page's boundary.js from this file (boundary_js.cpp), and
// tests/web checks that each side uses every name and only these.

#include "game/keys.h"
#include "web/module/declaration.h"

#include <algorithm>
#include <tuple>

namespace web::boundary {

/// A game::Key, written by the page before bramlo_key(), which leaves there the units
/// that the key table typed into the game and returns how many.
inline constexpr Record<6> key{"key",
                               "A key, in the module's key record (int32): written by the page, "
                               "then the units it typed into the game.",
                               0,
                               {{{"textLength"}, {"text", 2}, {"place"}, {"position"}, {"modifiers"}, {"typed", 2}}}};

inline constexpr Values<4> place{"place",
                                 "Where a key lies: elsewhere, the top row's digits, the arrows, the keypad's digits.",
                                 {{{"elsewhere", static_cast<int>(game::Key::Place::Unknown)},
                                   {"topRow", static_cast<int>(game::Key::Place::TopRow)},
                                   {"arrow", static_cast<int>(game::Key::Place::Arrow)},
                                   {"keypad", static_cast<int>(game::Key::Place::Keypad)}}}};

inline constexpr Values<5> modifier{"modifier",
                                    "The modifiers held with a key, one bit each.",
                                    {{{"shift", 1}, {"ctrl", 2}, {"alt", 4}, {"meta", 8}, {"altGraph", 16}}}};

inline constexpr Values<4> call{"call",
                                "The kinds of drawing call, in the slot callKind of each call of a paint.",
                                {{{"fill", 0}, {"ellipse", 1}, {"segment", 2}, {"text", 3}}}};

// Each kind of call, in device pixels, after the slot of its kind. A colour is
// 0xRRGGBB, or noColour: the window's own.
inline constexpr Record<5> fill{"fill",
                                "A rectangle filled with one colour (float64).",
                                1,
                                {{{"left"}, {"top"}, {"right"}, {"bottom"}, {"colour"}}}};
inline constexpr Record<7> ellipse{"ellipse",
                                   "An ellipse in its box, stroked with a pen's width, filled inside unless "
                                   "its fill is noColour (float64).",
                                   1,
                                   {{{"left"}, {"top"}, {"right"}, {"bottom"}, {"outline"}, {"fill"}, {"pen"}}}};
inline constexpr Record<6> segment{"segment",
                                   "A straight segment, a pen's width (float64).",
                                   1,
                                   {{{"fromX"}, {"fromY"}, {"toX"}, {"toY"}, {"colour"}, {"pen"}}}};
inline constexpr Record<8> text{
    "text",
    "A label's caption in its box, clipped to it: where the caption lies in the "
    "module's memory (UTF-8), the font's number (told once by page.font), "
    "centred (1) or wrapped from the top left (0) (float64).",
    1,
    {{{"left"}, {"top"}, {"right"}, {"bottom"}, {"colour"}, {"caption"}, {"font"}, {"centred"}}}};

/// Numbers to a drawing call: the longest kind's.
constexpr int callSlots = std::max({fill.slots(), ellipse.slots(), segment.slots(), text.slots()});

constexpr int callKind = 0;

constexpr double noColour = -1;

/// Everything the page's boundary.js declares, in its order.
inline constexpr std::tuple page{
    key,
    place,
    modifier,
    call,
    Constant{"callKind", "The slot of a drawing call that says its kind.", callKind},
    Constant{"callSlots", "Numbers to a drawing call of a paint.", callSlots},
    Constant{"noColour", "A colour that is none: the window's own background or text.", noColour},
    fill,
    ellipse,
    segment,
    text,
};

} // namespace web::boundary
