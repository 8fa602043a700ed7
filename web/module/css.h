// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's fonts in CSS, for the canvas's labels and the page's windows.

#include "game/toolkit.h"

#include <cstdio>
#include <string>

namespace web {

/// The CSS font of a label: its families in order of preference, then a generic
/// family; a label that asks for no font takes the window's.
inline std::string cssFont(const game::Font& asked)
{
    const game::Font window = game::defaultWindowFont();
    const game::Font& font = asked.families.empty() ? window : asked;
    std::string families;
    for (const std::string& family : font.families)
        families += (families.empty() ? "\"" : ", \"") + family + "\"";
    families += font.monospace ? ", monospace" : ", sans-serif";
    char size[32];
    std::snprintf(size, sizeof size, "%gpt ", asked.pointSize > 0 ? asked.pointSize : window.pointSize);
    return size + families;
}

} // namespace web
