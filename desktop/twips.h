// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of a window's outer frame in logical pixels; plain C++, so it is tested without a display.

#include "game/toolkit.h"

#include <algorithm>

namespace desktop {

/// The widths of a window's decoration, in logical pixels.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// Where a window goes on the screen: its frame's top-left corner and its client area's size, in pixels.
struct WindowPlacement {
    int frameX = 0, frameY = 0, clientWidth = 0, clientHeight = 0;
};

/// The placement of a window whose outer frame is given in twips, once the decoration is known.
inline WindowPlacement placementFor(const game::Rect& frame, FrameMargins margins)
{
    const auto px = [](int twips) { return game::toDevicePixels(twips); };
    WindowPlacement p;
    p.frameX = px(frame.Left);
    p.frameY = px(frame.Top);
    p.clientWidth = std::max(1, px(frame.Width) - margins.left - margins.right);
    p.clientHeight = std::max(1, px(frame.Height) - margins.top - margins.bottom);
    return p;
}

} // namespace desktop
