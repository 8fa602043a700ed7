// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's fonts and the windows' colours in CSS, for the canvas's labels and the page's windows.

#include "game/toolkit.h"

#include <cstdio>
#include <string>

namespace web {

/// A font's families in CSS: in order of preference, then a generic family.
inline std::string cssFamilies(const game::Font& font)
{
    std::string families;
    for (const std::string& family : font.families)
        families += (families.empty() ? "\"" : ", \"") + family + "\"";
    return families + (font.monospace ? ", monospace" : ", sans-serif");
}

/// The CSS font of a label: its size, then its families; a label that asks for no font takes the window's.
inline std::string cssFont(const game::Font& asked)
{
    const game::Font window = game::defaultWindowFont();
    char size[32];
    std::snprintf(size, sizeof size, "%gpt ", asked.pointSize > 0 ? asked.pointSize : window.pointSize);
    return size + cssFamilies(asked.families.empty() ? window : asked);
}

/// A colour 0xRRGGBB in CSS.
inline std::string cssColour(int rgb)
{
    return "rgb(" + std::to_string((rgb >> 16) & 255) + ", " + std::to_string((rgb >> 8) & 255) + ", " +
           std::to_string(rgb & 255) + ")";
}

} // namespace web
