// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/painting.h"

#include "desktop/twips.h"

#include <QPainter>
#include <QPalette>
#include <QStringList>

#include <cmath>

namespace desktop {
namespace {

// Inherits the call operator of each lambda it is built from, so std::visit picks the one for the
// operation's type. An alternative of game::PaintOp that no lambda accepts stops the build instead
// of being skipped at run time.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Divides without rounding, so the painter's scaling by the same ratio lands back on the device
// pixels: at ratio 1.5, left 3 and right 9 give x 2 and width 4. Right and bottom are exclusive
// edges.
QRectF logical(const game::PixelRect& r, qreal ratio)
{
    return QRectF(r.left / ratio, r.top / ratio, (r.right - r.left) / ratio, (r.bottom - r.top) / ratio);
}

} // namespace

QColor toQColor(game::Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QRectF toPixelRect(const game::Rect& object)
{
    using game::toPixels;
    return QRectF(toPixels(object.Left), toPixels(object.Top), toPixels(object.Width), toPixels(object.Height));
}

// Starts from a copy of `base` and overrides only what the label sets: an empty family list or a
// size of 0 or less keeps the base's. `font.families` is read unchecked and must not be null.
QFont toQFont(const game::FontInUse& font, const QFont& base)
{
    QFont f = base;
    if (!font.families->empty()) {
        QStringList families;
        for (const std::string& family : *font.families)
            families << QString::fromStdString(family);
        f.setFamilies(families);
    }
    if (font.pointSize > 0)
        f.setPointSizeF(font.pointSize);
    if (font.monospace)
        f.setStyleHint(QFont::Monospace);
    return f;
}

QFont toQFont(const game::Font& font, const QFont& base)
{
    // FontInUse only points at the families, which is enough here: the QFont returned holds its
    // own copies.
    return toQFont(game::FontInUse{&font.families, font.pointSize, font.monospace}, base);
}

QFont windowFont()
{
    QFont font = toQFont(game::defaultWindowFont(), QFont());
    // Set last, so it replaces a monospace hint that toQFont may have left.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QRegion toLogicalRegion(const std::vector<game::PixelRect>& places, qreal ratio)
{
    QRegion region;
    for (const game::PixelRect& p : places) {
        // Rounds outwards, so a partly covered logical pixel is included: at ratio 1.5, device 1
        // to 4 becomes logical 0 to 3.
        const int left = int(std::floor(p.left / ratio)), top = int(std::floor(p.top / ratio));
        const int right = int(std::ceil(p.right / ratio)), bottom = int(std::ceil(p.bottom / ratio));
        region += QRect(left, top, right - left, bottom - top);
    }
    return region;
}

std::vector<game::PixelRect> toDevicePlaces(const QRegion& region, qreal ratio)
{
    std::vector<game::PixelRect> places;
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 for an exclusive
    // edge. At ratio 1.5, a rectangle at 1 of width 2 covers device pixels 1 to 5.
    for (const QRect& r : region)
        places.push_back({int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio)),
                          int(std::ceil((r.right() + 1) * ratio)), int(std::ceil((r.bottom() + 1) * ratio))});
    return places;
}

void paint(QPainter& painter, const std::vector<game::PaintOp>& ops, qreal ratio, const QPalette& palette)
{
    // Read before the loop, because each text operation changes the painter's font.
    const QFont base = painter.font(); // the window's font, whose fallbacks the labels' fonts keep
    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const auto colourOr = [](const std::optional<game::Rgb>& c, const QColor& window) {
        return c ? toQColor(*c) : window;
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const game::PaintOp& op : ops) {
        std::visit(Overloaded{
                       [&](const game::FillOp& fill) {
                           painter.fillRect(logical(fill.rect, ratio), colourOr(fill.colour, background));
                       },
                       [&](const game::EllipseOp& e) {
                           // Saving and restoring keeps the smoothing, pen and brush from reaching
                           // later operations, whose fills rely on antialiasing being off.
                           painter.save();
                           painter.setRenderHint(QPainter::Antialiasing, true);
                           // Pen widths are in device pixels too: 3 at ratio 1.5 is 2 logical. Qt
                           // draws a width of 0 one pixel wide.
                           painter.setPen(QPen(toQColor(e.outline), e.pen / ratio));
                           painter.setBrush(e.fill ? QBrush(toQColor(*e.fill)) : QBrush(Qt::NoBrush));
                           painter.drawEllipse(QRectF(e.left / ratio, e.top / ratio, (e.right - e.left) / ratio,
                                                      (e.bottom - e.top) / ratio));
                           painter.restore();
                       },
                       [&](const game::SegmentOp& s) {
                           painter.save();
                           painter.setRenderHint(QPainter::Antialiasing, true);
                           painter.setPen(QPen(toQColor(s.colour), s.pen / ratio));
                           painter.drawLine(QPointF(s.x1 / ratio, s.y1 / ratio), QPointF(s.x2 / ratio, s.y2 / ratio));
                           painter.restore();
                       },
                       [&](const game::TextOp& t) {
                           const int align = t.centred ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignTop);
                           // Pen and font are not restored afterwards; every operation that uses
                           // them sets its own first.
                           painter.setPen(colourOr(t.colour, text));
                           painter.setFont(toQFont(t.font, base));
                           // drawText clips to the box: a long text never leaves its label.
                           painter.drawText(logical(t.rect, ratio), align | Qt::TextWordWrap,
                                            QString::fromStdString(*t.text));
                       },
                   },
                   op);
    }
}

} // namespace desktop
