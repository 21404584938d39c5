/*
 * Paints procedural textures with a QPainter. Hashed lattice values, blended with a smoothstep,
 * give a repeatable value noise. paintMottle turns that noise into an alpha mask over one colour,
 * and paintParchment fills a shape with a radial gradient and then mottles it inside the shape's
 * clip. paintDamask draws a diagonal lattice and a staggered grid of fleurs-de-lis, and
 * paintVignette darkens the edges with a gradient. The two functions that change the clip or
 * render hints save and restore the painter around their work.
 */
#include "textures.h"

#include "heraldry.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace orvanel::pictures {

namespace {

// Integer hash of a lattice point: a portable stand-in for a random generator.
qreal latticeValue(int x, int y, quint32 seed) {
    quint32 h =
        seed ^ (static_cast<quint32>(x) * 0x8da6b343u) ^ (static_cast<quint32>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeping the low 16 bits and dividing by 65535 maps the hash into [0, 1], so the same x, y
    // and seed always give the same value.
    return (h & 0xffffu) / 65535.0;
}

qreal smoothNoise(qreal x, qreal y, quint32 seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    qreal fx = x - x0, fy = y - y0;
    // Smoothstep 3t²−2t³ on the fraction: for example, fx 0.25 becomes 0.15625. Its slope is zero
    // at cell edges, so neighbouring cells join without creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const qreal top = latticeValue(x0, y0, seed) * (1 - fx) + latticeValue(x0 + 1, y0, seed) * fx;
    const qreal bottom =
        latticeValue(x0, y0 + 1, seed) * (1 - fx) + latticeValue(x0 + 1, y0 + 1, seed) * fx;
    // The bilinear weights sum to 1, so the result stays within [0, 1].
    return top * (1 - fy) + bottom * fy;
}

} // namespace

void paintMottle(QPainter &painter, const QRect &area, const QColor &color, qreal cell,
                 int maxAlpha, quint32 seed) {
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // The weights 0.65 and 0.35 sum to 1, so n stays in [0, 1]. The second octave uses
            // cells 0.37 times as wide and a shifted seed, which adds finer blotches. Coordinates
            // are local to the layer, so the pattern follows the area's top-left corner.
            const qreal n = 0.65 * smoothNoise(x / cell, y / cell, seed) +
                            0.35 * smoothNoise(x / (cell * 0.37), y / (cell * 0.37), seed + 7);
            // For example, n 0.5 with maxAlpha 30 gives alpha 15.
            const int alpha = static_cast<int>(std::lround(n * maxAlpha));
            // The layer is premultiplied, so each pixel must be premultiplied before it is stored.
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
        }
    }
    painter.drawImage(area.topLeft(), layer);
}

void paintDamask(QPainter &painter, const QRectF &area, const QColor &ink, qreal spacing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area, Qt::IntersectClip);
    QPen lattice(ink, 1.0);
    painter.setPen(lattice);
    // Diagonals of the lozenge lattice, both directions.
    const qreal extent = area.width() + area.height();
    // Each line runs as far across as it runs down, giving 45° diagonals. Starting at -extent lets
    // lines that begin left of the area still cross it, and the clip trims the overshoot.
    for (qreal offset = -extent; offset < extent; offset += spacing) {
        painter.drawLine(QPointF(area.left() + offset, area.top()),
                         QPointF(area.left() + offset + area.height(), area.bottom()));
        painter.drawLine(QPointF(area.left() + offset, area.top()),
                         QPointF(area.left() + offset - area.height(), area.bottom()));
    }
    painter.setPen(Qt::NoPen);
    const qreal half = spacing / 2;
    const qreal size = spacing * 0.42;
    int row = 0;
    // Rows fall every half spacing and odd rows shift by half a spacing, which puts one motif in
    // each lozenge. Starting a spacing outside the area keeps edge motifs partly visible.
    for (qreal y = area.top() - spacing; y < area.bottom() + spacing; y += half, ++row) {
        const qreal shift = row % 2 == 0 ? 0 : half;
        for (qreal x = area.left() - spacing + shift; x < area.right() + spacing; x += spacing) {
            const QRectF box(x - size / 2, y - size / 2, size, size);
            painter.fillPath(fleurDeLisPath(box), ink);
        }
    }
    painter.restore();
}

void paintParchment(QPainter &painter, const QPainterPath &shape, quint32 seed) {
    const QRectF bounds = shape.boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipPath(shape, Qt::IntersectClip);
    // The radius is 0.62 of the longer side, so the darkest stop reaches just past the shape's
    // edge.
    QRadialGradient base(bounds.center(), std::max(bounds.width(), bounds.height()) * 0.62);
    base.setColorAt(0.0, QColor(0xf3, 0xe6, 0xc4));
    base.setColorAt(0.7, QColor(0xea, 0xd8, 0xac));
    base.setColorAt(1.0, QColor(0xcf, 0xb5, 0x7e));
    painter.fillPath(shape, base);
    // The cell is a third of the height, but never below 18 px: a height of 90 gives 30.
    // toAlignedRect rounds outward to whole pixels, and the clip confines the mottle to the shape.
    paintMottle(painter, bounds.toAlignedRect(), QColor(0x9a, 0x72, 0x38),
                std::max(18.0, bounds.height() / 3), 30, seed);
    painter.restore();
}

void paintVignette(QPainter &painter, const QRectF &area, int strength) {
    // The radius is half the diagonal, so the corners get exactly `strength`, while everything
    // within 55% of that radius stays clear.
    QRadialGradient shade(area.center(), std::hypot(area.width(), area.height()) / 2);
    shade.setColorAt(0.0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, strength));
    painter.fillRect(area, shade);
}

} // namespace orvanel::pictures
