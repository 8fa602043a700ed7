// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speed dialog Form2, described once: each edition builds its own dialog from this.

#include "game/toolkit.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DialogObject {
    enum class Kind { Label, TextBox, Button };
    Kind kind;
    std::string_view name;           ///< the object's name: Label2, Text1, Command1...
    Rect place;                      ///< in twips of the dialog's client area
    std::string_view text;           ///< UTF-8, exactly, blanks at the ends included
    std::optional<Rgb> back;         ///< none: the window's own background
    std::string_view accessibleName; ///< what a screen reader calls it; empty: its text without the blanks at the ends
};

/// The speed dialog: a text box for the clock's period in milliseconds, "Vallider" and help texts.
struct SpeedDialog {
    std::string_view caption;
    Rect frame;                      ///< its outer frame on the screen, in twips
    std::string_view accessibleName; ///< what a screen reader says of it; "Form2" would mean nothing
    /// In tab order; only the text box and the button take the focus, the text box first.
    std::array<DialogObject, 7> objects;
    /// "Vallider" is neither the default button nor the cancel button: Enter typed
    /// in the text box validates nothing, and Escape does not close the dialog.
    bool enterValidates;
};

inline constexpr SpeedDialog speedDialog{
    "Form2",
    {1800, 2040, 5430, 4020},
    "Bramlo : choix de la vitesse",
    /* clang-format off */ // one object a row: clang-format would put each field of a long row on its own line
    {{
        {DialogObject::Kind::Label, "Label2", {360, 120, 1575, 375}, "Choisissez la vitesse de 1 à 1000 ", {}, {}},
        {DialogObject::Kind::Label, "Label3", {360, 480, 1695, 375}, "(1 trés trés rapide, 1000 trés trés lent)", {}, {}},
        {DialogObject::Kind::TextBox, "Text1", {600, 1680, 1215, 285}, "100", {}, "Vitesse"},
        {DialogObject::Kind::Label, "Label4", {360, 960, 1695, 615},
         "Conseil: 50 pour les amateurs 100 pour les débutants", {}, {}},
        {DialogObject::Kind::Button, "Command1", {1560, 2520, 1935, 735}, "Vallider", {}, {}},
        {DialogObject::Kind::Label, "Label5", {2280, 240, 2895, 495},
         " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas.", Rgb{128, 255, 255}, {}},
        {DialogObject::Kind::Label, "Label6", {2280, 960, 3015, 255}, "Explication: ", {}, {}},
    }},
    // clang-format on
    false,
};

/// The object of the speed dialog with this name; throws std::out_of_range when there is none.
const DialogObject& speedDialogObject(std::string_view name);

/// What a screen reader calls the object: its accessible name, or else its text without the blanks at its ends.
std::string accessibleNameOf(const DialogObject& object);

/// The labels that describe the text box to a screen reader: the range of the
/// period and the keys, read when the box takes the focus.
inline constexpr std::array<std::string_view, 3> speedTextDescribedBy{"Label2", "Label3", "Label5"};

/// What a screen reader says of the text box besides its name: the texts of those labels, in order.
std::string speedTextHelp();

} // namespace game
