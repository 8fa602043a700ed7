// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page and the module say to each other, declared once: through the module's memory, the records
// and values, which the module reads by name and the build writes into the page's boundary.js from this
// file (boundary_js.cpp); the functions each side calls of the other, which the build exports (web/CMakeLists.txt);
// the page's own colours. tests/web checks that each side uses every name and only these.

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

/// The window's own colours, where a label or a fill asks for none (noColour): the page's windows in its
/// stylesheet and its canvas alike.
constexpr int windowColour = 0xefefef;
constexpr int windowTextColour = 0x000000;

/// What the module calls of the page: the methods of the object the page hands it as `page`.
inline constexpr Functions<14> pageMethods{
    "page",
    "The page's side, Module.page: each method the module calls, and no other.",
    {{{"notice", "a notice box; resolves once it is closed"},
      {"ask", "the name box; resolves to what was typed, empty when cancelled"},
      {"tickDone", "the tick has run to its end, its boxes answered"},
      {"speedText", "the speed dialog's text"},
      {"showGame", "the game window comes into being"},
      {"caption", "the game window's caption"},
      {"spokenName", "the game window's name for a screen reader: the level and the scores"},
      {"description", "where the bonus lies and where the head goes, read on asking"},
      {"announce", "a text said once by one of the polite live regions"},
      {"frame", "the game window's outer frame, in CSS pixels"},
      {"period", "the clock's period in milliseconds; 0 stops it"},
      {"font", "a font's number in the text calls, and its CSS"},
      {"paint", "the places to paint and the drawing calls there"},
      {"ended", "the game is over"}}}};

/// What the page calls of the module: the functions it exports, and no other.
inline constexpr Functions<6> exports{
    "exports",
    "The module's side: each function the page calls, exported by the build.",
    {{{"bramlo_vallider", "\"Vallider\": the game window comes into being at the speed dialog's period"},
      {"bramlo_tick", "one tick of the game clock"},
      {"bramlo_key_record", "where the page writes a key"},
      {"bramlo_key", "the key in the key record, typed into the game"},
      {"bramlo_canvas", "the canvas took a size and a ratio: paint all of it"},
      {"bramlo_close", "the game window's close box"}}}};

/// Everything the page's boundary.js declares, in its order.
inline constexpr std::tuple page{
    key,
    place,
    modifier,
    call,
    Constant{"callKind", "The slot of a drawing call that says its kind.", callKind},
    Constant{"callSlots", "Numbers to a drawing call of a paint.", callSlots},
    Constant{"noColour", "A colour that is none: the window's own background or text.", noColour},
    Constant{"windowColour", "The window's own background (0xRRGGBB).", windowColour},
    Constant{"windowTextColour", "The window's own text (0xRRGGBB).", windowTextColour},
    fill,
    ellipse,
    segment,
    text,
};

} // namespace web::boundary
