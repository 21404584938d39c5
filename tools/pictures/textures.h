#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace orvanel::pictures {

// Smooth, repeatable mottling: `color` laid over the area with an alpha that varies between
// 0 and `maxAlpha` in blotches about `cell` pixels wide. Same seed, same picture.
void paintMottle(QPainter &painter, const QRect &area, const QColor &color, qreal cell,
                 int maxAlpha, quint32 seed);

// Woven-silk pattern: a lozenge lattice with a fleur-de-lis in each lozenge, drawn with `ink`
// (give it a low alpha).
void paintDamask(QPainter &painter, const QRectF &area, const QColor &ink, qreal spacing);

// Old paper inside `shape`: warm base, darker towards the edges, light mottling.
void paintParchment(QPainter &painter, const QPainterPath &shape, quint32 seed);

// Darkens the borders of the area (strength: alpha of black at the corners).
void paintVignette(QPainter &painter, const QRectF &area, int strength);

} // namespace orvanel::pictures
