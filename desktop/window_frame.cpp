// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/window_frame.h"

#include "desktop/twips.h"
#include "desktop/x11_frame.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace desktop {
namespace {

// Long enough for a window manager to frame a window that was just shown.
constexpr int framingDelayMs = 100;

double extentsScale = 1;
FrameMargins compositorsBar; // drawn by the compositor around a Wayland window, unknown to Qt

/// The decoration around the window as the desktop draws it, in logical pixels.
FrameMargins decorationOf(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return {};
    if (extentsScale != 1) {
        // KWin draws extentsScale times the extents it gives, counted in the X server's pixels.
        if (const std::optional<FrameMargins> given = frameExtentsOf(window.winId())) {
            const double toLogical = extentsScale / window.devicePixelRatioF();
            const auto drawn = [toLogical](int side) { return static_cast<int>(side * toLogical + 0.5); };
            return {drawn(given->left), drawn(given->top), drawn(given->right), drawn(given->bottom)};
        }
    }
    const QMargins m = handle->frameMargins();
    if (m.isNull())
        return compositorsBar;
    return {m.left(), m.top(), m.right(), m.bottom()};
}

} // namespace

void correctFrameExtents(double scale) { extentsScale = scale; }

void countTheCompositorsBar(const FrameMargins& bar) { compositorsBar = bar; }

int barHeight(QWidget& window) { return decorationOf(window).top; }

void placeWindow(QWidget& window, const game::Rect& frame)
{
    const FrameMargins margins = decorationOf(window);
    const WindowPlacement p = placementFor(frame, margins);
    if (extentsScale != 1 && window.isVisible()) {
        // Qt would place the frame by the extents KWin gives, smaller than the
        // frame it draws: the client area goes where the frame drawn puts it.
        window.setGeometry(p.frameX + margins.left, p.frameY + margins.top, p.clientWidth, p.clientHeight);
    } else {
        window.move(p.frameX, p.frameY);
    }
    // A fixed size: a tiling desktop floats the window at its own size instead
    // of stretching it over a tile, and no box that opens makes it jump.
    window.setFixedSize(p.clientWidth, p.clientHeight);
}

void whenFramed(QWidget& window, std::function<void()> place)
{
    QTimer::singleShot(framingDelayMs, &window, std::move(place));
}

} // namespace desktop
