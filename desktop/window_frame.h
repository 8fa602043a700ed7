// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing a top-level window by its outer frame, given in twips.

#include "desktop/twips.h"
#include "game/toolkit.h"

#include <functional>

class QWidget;

namespace desktop {

/// Moves the window's frame to the frame's Left and Top and sizes its client area so that
/// the outer frame, decoration included, is Width by Height, a size the player cannot change.
/// Until a window manager has framed the window its decoration counts as nothing.
void placeWindow(QWidget& window, const game::Rect& frame);

/// Where the window manager's frame extents undercount the frame it draws (KWin,
/// letting X11 programs apply its scale themselves): its frame is SCALE times its
/// extents. Holds for every window placed after.
void correctFrameExtents(double scale);

/// The bar (and borders) the compositor draws around the program's Wayland
/// windows where Qt is not told of them (KWin's, by xdg-decoration), in logical
/// pixels. Holds for every window placed after.
void countTheCompositorsBar(const FrameMargins& bar);

/// The height of the title bar the desktop draws over the shown window, in logical pixels.
int barHeight(QWidget& window);

/// Calls `place` once the window manager has framed the window, to place it again by
/// its outer frame: the decoration is known only a few milliseconds after it is shown.
/// Not called if the window is gone by then.
void whenFramed(QWidget& window, std::function<void()> place);

} // namespace desktop
