// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/window_frame.h"

#include "desktop/twips.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {
namespace {

// Long enough for a window manager to frame a window that was just shown.
constexpr int framingDelayMs = 100;

} // namespace

void placeWindow(QWidget& window, const game::Rect& frame)
{
    FrameMargins margins;
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible()) {
        const QMargins m = handle->frameMargins();
        margins = {m.left(), m.top(), m.right(), m.bottom()};
    }
    const WindowPlacement p = placementFor(frame, margins);
    window.move(p.frameX, p.frameY);
    // A fixed size: a tiling desktop floats the window at its own size instead
    // of stretching it over a tile, and no box that opens makes it jump.
    window.setFixedSize(p.clientWidth, p.clientHeight);
}

void whenFramed(QWidget& window, std::function<void()> place)
{
    QTimer::singleShot(framingDelayMs, &window, std::move(place));
}

} // namespace desktop
