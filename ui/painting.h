#pragma once
// Drawing the game window's objects with QPainter, in twips at 15 to the pixel.

#include "game/form1.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;
class QPalette;
class QRegion;

namespace ui {

QColor toQColor(Rgb colour);
/// The object's box in logical pixels.
QRectF toPixelRect(const Rect& object);
/// The font a label asks for, with fallbacks where its family is not installed.
QFont toQFont(const Font& font, const QFont& base);

/// The default font of the game's windows: the classic 8-point sans serif of
/// desktop forms, or the nearest installed one with the same metrics.
QFont windowFont();

/// Paints every visible object of the game window, lowest of the stack first.
void paintForm(QPainter& painter, const game::Form1& form, const QPalette& palette);
/// The same, skipping the objects that lie wholly outside `region` (logical pixels):
/// for a painter already clipped to it, the pixels are those of a full paint.
void paintForm(QPainter& painter, const game::Form1& form, const QPalette& palette, const QRegion& region);

} // namespace ui
