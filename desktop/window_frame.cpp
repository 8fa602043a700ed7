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

double extentsScale = 1;

} // namespace

void correctFrameExtents(double scale) { extentsScale = scale; }

void placeWindow(QWidget& window, const game::Rect& frame)
{
    FrameMargins margins, drawn;
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible()) {
        const QMargins m = handle->frameMargins();
        margins = {m.left(), m.top(), m.right(), m.bottom()};
        const auto scaled = [](int side) { return static_cast<int>(side * extentsScale + 0.5); };
        drawn = {scaled(m.left()), scaled(m.top()), scaled(m.right()), scaled(m.bottom())};
    }
    const WindowPlacement p = placementFor(frame, drawn);
    // Qt places the frame by the extents it was given: the frame drawn larger
    // stands out of them, up and to the left, by the difference.
    window.move(p.frameX + drawn.left - margins.left, p.frameY + drawn.top - margins.top);
    // A fixed size: a tiling desktop floats the window at its own size instead
    // of stretching it over a tile, and no box that opens makes it jump.
    window.setFixedSize(p.clientWidth, p.clientHeight);
}

void whenFramed(QWidget& window, std::function<void()> place)
{
    QTimer::singleShot(framingDelayMs, &window, std::move(place));
}

} // namespace desktop
