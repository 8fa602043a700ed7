#pragma once
// Drawing the game window's objects with QPainter, in twips at 15 to the pixel.

#include "game/form1.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

class QPainter;
class QPalette;
class QRegion;

namespace ui {

QColor toQColor(game::Rgb colour);
/// The object's box in logical pixels.
QRectF toPixelRect(const game::Rect& object);
/// The font a label asks for, with fallbacks where its family is not installed.
QFont toQFont(const game::Font& font, const QFont& base);

/// The default font of the game's windows: the classic 8-point sans serif of
/// desktop forms, or the nearest installed one with the same metrics.
QFont windowFont();

/// The pixels that painting an object may touch, in logical pixels; empty for a
/// hidden one. The same box serves to ask for a repaint and to skip objects
/// outside the region being painted, so the two always agree.
QRect paintedRect(const game::Rect& object);
QRect paintedRect(const game::Line& line);

/// Paints every visible object of the game window that reaches into `region`
/// (logical pixels), lowest of the stack first: for a painter clipped to the
/// region, the pixels are those of a full paint.
void paintForm(QPainter& painter, const game::Form1& form, const QPalette& palette, const QRegion& region);

} // namespace ui
