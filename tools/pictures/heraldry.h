#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace orvanel::pictures {

// Heraldic tinctures.
namespace tincture {
inline const QColor azur{0x1f, 0x4f, 0xa8};
inline const QColor gueules{0xc8, 0x10, 0x2e};
inline const QColor sinople{0x18, 0x80, 0x4a};
inline const QColor sable{0x1a, 0x1a, 0x1a};
inline const QColor pourpre{0x7b, 0x3f, 0x8c};
inline const QColor orColor{0xe4, 0xb8, 0x3a};
inline const QColor argent{0xf2, 0xf2, 0xf2};
} // namespace tincture

enum class Ordinary { None, Fess, Pale, Bend, Chevron, Cross, Chief, Saltire };
enum class Charge { None, FleurDeLis, Mullet, Lion, Roundel };
// Where the charges sit on the field.
enum class Layout { Single, TwoAndOne, OnChief, Four };

struct Arms {
    QColor field;
    Ordinary ordinary = Ordinary::None;
    QColor ordinaryColor;
    Charge charge = Charge::None;
    QColor chargeColor;
    Layout layout = Layout::Single;
};

// Outline of a heater shield inscribed in the rectangle (best with width:height near 5:6).
QPainterPath shieldPath(const QRectF &rect);

// Charge outlines drawn in the unit square, mapped onto `box`.
QPainterPath fleurDeLisPath(const QRectF &box);
QPainterPath mulletPath(const QRectF &box);
// A lozenge standing on its point, centred there.
QPainterPath lozengePath(const QPointF &centre, qreal halfWidth, qreal halfHeight);
QPainterPath lionPath(const QRectF &box);
QPainterPath chargePath(Charge charge, const QRectF &box);

struct ShieldStyle {
    qreal outlineWidth = 1.5;
    qreal detailWidth = 0.8; // outline of ordinaries and charges
    QColor outlineColor = QColor(20, 16, 12);
    bool shading = true; // light from the upper left, a shadow towards the point
    QColor rimColor;     // optional inner rim (invalid colour: none)
    qreal rimWidth = 0.0;
};

// Paints complete arms (field, ordinary, charges, shading, outline) in the rectangle.
void paintShield(QPainter &painter, const QRectF &rect, const Arms &arms,
                 const ShieldStyle &style = ShieldStyle{});

// A set of arms that respect the rule of tinctures, chosen by index (stable across runs).
Arms armsAt(int index);

} // namespace orvanel::pictures
