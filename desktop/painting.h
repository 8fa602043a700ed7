// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing calls of game/paint.h made with QPainter, and the game's twips and fonts in Qt's terms.

#include "game/paint.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <vector>

class QPainter;
class QPalette;

namespace desktop {

QColor toQColor(game::Rgb colour);
/// The object's box in logical pixels.
QRectF toPixelRect(const game::Rect& object);
/// The font a label asks for, with fallbacks where its family is not installed.
QFont toQFont(const game::Font& font, const QFont& base);
/// The font a label's text is drawn in, read in place.
QFont toQFont(const game::FontInUse& font, const QFont& base);

/// game::defaultWindowFont(), a sans serif where none of its families is installed.
QFont windowFont();

/// Places of device pixels as a region of logical pixels that holds them all.
QRegion toLogicalRegion(const std::vector<game::PixelRect>& places, qreal ratio);
/// A region of logical pixels as places of device pixels that cover it.
std::vector<game::PixelRect> toDevicePlaces(const QRegion& region, qreal ratio);

/// Makes the drawing calls, in order, on a painter in logical pixels at this
/// device pixel ratio; the window's own colours come from its palette.
void paint(QPainter& painter, const std::vector<game::PaintOp>& ops, qreal ratio, const QPalette& palette);

} // namespace desktop
