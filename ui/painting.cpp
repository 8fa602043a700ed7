#include "ui/painting.h"

#include "ui/twips.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui {
namespace {

constexpr game::Rgb defaultOutline{0, 0, 0};

// A one-pixel outline drawn inside the box as four thin bands: crisp at any
// device pixel ratio, and never spilling out of the box.
void drawInnerOutline(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const qreal w = std::min<qreal>(1.0, box.width());
    const qreal h = std::min<qreal>(1.0, box.height());
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), h), colour);
    painter.fillRect(QRectF(box.left(), box.bottom() - h, box.width(), h), colour);
    painter.fillRect(QRectF(box.left(), box.top(), w, box.height()), colour);
    painter.fillRect(QRectF(box.right() - w, box.top(), w, box.height()), colour);
}

// The box moved to whole device pixels, with a size of whole device pixels:
// an antialiased circle drawn in it is the same from every side at any ratio.
QRectF snappedToDevicePixels(const QRectF& box, qreal ratio)
{
    const auto snap = [ratio](qreal logical) { return std::round(logical * ratio) / ratio; };
    return QRectF(snap(box.left()), snap(box.top()), snap(box.width()), snap(box.height()));
}

void paintShape(QPainter& painter, const game::Shape& shape)
{
    const QRectF box = toPixelRect(shape);
    const QColor outline = toQColor(shape.outline.value_or(defaultOutline));
    if (shape.kind == game::Shape::Kind::Circle) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF round = snappedToDevicePixels(box, ratio);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(outline, 1.0));
        painter.setBrush(shape.fill ? QBrush(toQColor(*shape.fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(round.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
        return;
    }
    if (shape.fill)
        painter.fillRect(box, toQColor(*shape.fill));
    drawInnerOutline(painter, box, outline);
}

void paintLabel(QPainter& painter, const game::Label& label, const QPalette& palette, const QFont& windowFont)
{
    const QRectF box = toPixelRect(label);
    painter.fillRect(box, label.back ? toQColor(*label.back) : palette.color(QPalette::Window));
    painter.setPen(label.fore ? toQColor(*label.fore) : palette.color(QPalette::WindowText));
    painter.setFont(toQFont(label.font, windowFont));
    const int align = label.align == game::Label::Align::Center ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignTop);
    painter.drawText(box, align | Qt::TextWordWrap, QString::fromStdString(label.Caption));
}

void paintLine(QPainter& painter, const game::Line& line)
{
    const QColor colour = toQColor(line.colour);
    const qreal x1 = toPixels(line.X1), y1 = toPixels(line.Y1), x2 = toPixels(line.X2), y2 = toPixels(line.Y2);
    // Level lines are one-pixel bands like the frame's edges, so the gate
    // covers the frame's black exactly where it lies on the top wall.
    if (line.Y1 == line.Y2) {
        painter.fillRect(QRectF(std::min(x1, x2), y1, std::abs(x2 - x1), 1.0), colour);
    } else if (line.X1 == line.X2) {
        painter.fillRect(QRectF(x1, std::min(y1, y2), 1.0, std::abs(y2 - y1)), colour);
    } else {
        painter.save();
        painter.setPen(QPen(colour, 1.0));
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        painter.restore();
    }
}

} // namespace

QColor toQColor(game::Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QRectF toPixelRect(const game::Rect& object)
{
    return QRectF(toPixels(object.Left), toPixels(object.Top), toPixels(object.Width), toPixels(object.Height));
}

QFont toQFont(const game::Font& font, const QFont& base)
{
    QFont f = base;
    if (!font.families.empty()) {
        QStringList families;
        for (const std::string& family : font.families)
            families << QString::fromStdString(family);
        f.setFamilies(families);
    }
    if (font.pointSize > 0)
        f.setPointSizeF(font.pointSize);
    if (font.monospace)
        f.setStyleHint(QFont::Monospace);
    return f;
}

QFont windowFont()
{
    QFont font = toQFont(game::defaultWindowFont(), QFont());
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

// One pixel of margin beyond the smallest pixel box that holds the object:
// rounding at any device pixel ratio and the head's antialiased edge stay inside.
QRect withMargin(const QRectF& box) { return box.toAlignedRect().adjusted(-1, -1, 1, 1); }

} // namespace

QRect paintedRect(const game::Rect& object)
{
    if (!object.Visible || object.Width <= 0 || object.Height <= 0)
        return {};
    return withMargin(toPixelRect(object));
}

QRect paintedRect(const game::Line& line)
{
    if (!line.Visible)
        return {};
    const qreal x1 = toPixels(line.X1), y1 = toPixels(line.Y1), x2 = toPixels(line.X2), y2 = toPixels(line.Y2);
    // A line is at least a one-pixel band, as it is painted.
    return withMargin(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1.0, std::abs(y2 - y1) + 1.0));
}

void paintForm(QPainter& painter, const game::Form1& form, const QPalette& palette, const QRegion& region)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont base = painter.font();   // the window's font, for labels that ask for none
    form.forEachObjectBottomUp([&](const auto& object) {
        if (!object.Visible || !region.intersects(paintedRect(object)))
            return;
        using T = std::decay_t<decltype(object)>;
        if constexpr (std::is_same_v<T, game::Shape>)
            paintShape(painter, object);
        else if constexpr (std::is_same_v<T, game::Label>)
            paintLabel(painter, object, palette, base);
        else
            paintLine(painter, object);
    });
}

} // namespace ui
