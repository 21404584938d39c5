/*
 * Draws heraldic arms as vector paths. There is a heater-shield outline, seven ordinaries as
 * filled bands, and four charges (fleur-de-lis, mullet, lion, roundel). Each charge is designed in
 * a 100-unit square and stretched onto its target box by mapUnit. paintShield composes them in
 * order: it clips to the outline, fills the field, draws the ordinary, places the charges given by
 * placements for the layout, adds shading, then drops the clip to draw the rim and outline. armsAt
 * hands out a fixed table of sixteen arms, indexed cyclically.
 */
#include "heraldry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>
#include <vector>

namespace orvanel::pictures {

namespace {

// Maps a path drawn in a unitSize square so that square fills box, stretching each axis on its
// own. With unitSize 100 and a box of 20 x 30 at (10, 5), the point (50, 50) is scaled to (10, 15)
// and then moved to (20, 20).
QPainterPath mapUnit(const QPainterPath &unitPath, qreal unitSize, const QRectF &box) {
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(box.width() / unitSize, box.height() / unitSize);
    return transform.map(unitPath);
}

// Turns a centre line into a filled band of the given width. Flat caps end the band exactly at the
// line's ends, which the ordinaries place outside the shield so the clip trims them.
QPainterPath strokeOf(const QPainterPath &line, qreal width, Qt::PenJoinStyle join) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(join);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(line).simplified(); // drop the inner loops of the joins
}

// Ordinaries are filled shapes in r's coordinates. Rectangles overshoot the sides by 1 unit and
// diagonal lines run 10% past them, so after paintShield clips to the outline the band meets the
// edge with no seam.
QPainterPath ordinaryPath(Ordinary ordinary, const QRectF &r) {
    const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
    QPainterPath path;
    switch (ordinary) {
    case Ordinary::None:
        break;
    case Ordinary::Fess:
        // The fess spans from 33% to 58% of the height.
        path.addRect(QRectF(x - 1, y + 0.33 * h, w + 2, 0.25 * h));
        break;
    case Ordinary::Pale:
        path.addRect(QRectF(x + 0.36 * w, y - 1, 0.28 * w, h + 2));
        break;
    case Ordinary::Chief:
        path.addRect(QRectF(x - 1, y - 1, w + 2, 0.3 * h + 1));
        break;
    // The bend runs from upper left to lower right and is 27% of the width wide.
    case Ordinary::Bend: {
        QPainterPath line;
        line.moveTo(x - 0.1 * w, y - 0.08 * h);
        line.lineTo(x + 1.1 * w, y + 0.92 * h);
        path = strokeOf(line, 0.27 * w, Qt::MiterJoin);
        break;
    }
    case Ordinary::Chevron: {
        QPainterPath line;
        line.moveTo(x - 0.1 * w, y + 0.86 * h);
        line.lineTo(x + 0.5 * w, y + 0.3 * h);
        line.lineTo(x + 1.1 * w, y + 0.86 * h);
        path = strokeOf(line, 0.22 * w, Qt::MiterJoin);
        break;
    }
    case Ordinary::Cross: {
        QPainterPath bar, upright;
        bar.addRect(QRectF(x - 1, y + 0.32 * h, w + 2, 0.22 * h));
        upright.addRect(QRectF(x + 0.39 * w, y - 1, 0.22 * w, h + 2));
        // united merges the overlap, so the detail stroke in paintShield outlines one cross
        // instead of drawing both rectangles' edges through the crossing.
        path = bar.united(upright);
        break;
    }
    case Ordinary::Saltire: {
        QPainterPath line;
        line.moveTo(x - 0.1 * w, y - 0.08 * h);
        line.lineTo(x + 1.1 * w, y + 0.92 * h);
        line.moveTo(x + 1.1 * w, y - 0.08 * h);
        line.lineTo(x - 0.1 * w, y + 0.92 * h);
        // Both diagonals are subpaths of one line. Their stroked bands overlap at the centre, and
        // simplified merges them into one outline without inner edges.
        path = strokeOf(line, 0.2 * w, Qt::MiterJoin).simplified();
        break;
    }
    }
    return path;
}

// One charge position: its centre and the side of its square box.
struct Placement {
    qreal cx; // fractions of the shield's width and height
    qreal cy;
    qreal size; // fraction of the shield's width
};

// Centres and sizes of the charges for a layout. With a chevron, whose apex sits at 30% of the
// height, the two upper charges of TwoAndOne move outwards (0.24 and 0.76 of the width) and shrink
// to 0.24 so they stay clear of it.
std::vector<Placement> placements(Layout layout, Ordinary ordinary, Charge charge) {
    switch (layout) {
    case Layout::Single:
        // A lion alone gets a box of 0.84 of the width, any other single charge 0.56.
        return {{0.5, 0.46, charge == Charge::Lion ? 0.84 : 0.56}};
    case Layout::TwoAndOne:
        if (ordinary == Ordinary::Chevron)
            return {{0.24, 0.2, 0.24}, {0.76, 0.2, 0.24}, {0.5, 0.72, 0.26}};
        return {{0.27, 0.17, 0.26}, {0.73, 0.17, 0.26}, {0.5, 0.75, 0.28}};
    case Layout::OnChief:
        return {{0.21, 0.15, 0.2}, {0.5, 0.15, 0.2}, {0.79, 0.15, 0.2}};
    case Layout::Four:
        return {{0.2, 0.16, 0.2}, {0.8, 0.16, 0.2}, {0.23, 0.7, 0.18}, {0.77, 0.7, 0.18}};
    }
    // Reached only for a value outside the enumerators. An empty list means no charges are drawn.
    return {};
}

} // namespace

// The top and sides are straight down to 42% of the height. Two mirrored cubic curves then meet at
// the point, at the bottom centre (cx, y + h).
QPainterPath shieldPath(const QRectF &r) {
    const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
    const qreal cx = x + w / 2;
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w, y);
    path.lineTo(x + w, y + 0.42 * h);
    path.cubicTo(x + w, y + 0.74 * h, cx + 0.2 * w, y + 0.9 * h, cx, y + h);
    path.cubicTo(cx - 0.2 * w, y + 0.9 * h, x, y + 0.74 * h, x, y + 0.42 * h);
    path.closeSubpath();
    return path;
}

// Built in a 100-unit square with winding fill. Each piece is united in turn into one outline, and
// the result is mapped onto box.
QPainterPath fleurDeLisPath(const QRectF &box) {
    QPainterPath unit;
    unit.setFillRule(Qt::WindingFill);
    // Middle petal.
    unit.moveTo(50, 0);
    unit.cubicTo(62, 12, 67, 30, 56, 58);
    unit.lineTo(44, 58);
    unit.cubicTo(33, 30, 38, 12, 50, 0);
    unit.closeSubpath();
    // Side petals, curling outwards and down; drawn once and mirrored.
    QPainterPath side;
    side.moveTo(54, 58);
    side.cubicTo(56, 30, 80, 18, 94, 30);
    side.cubicTo(102, 38, 98, 54, 88, 55);
    side.cubicTo(80, 56, 76, 48, 82, 43);
    side.cubicTo(78, 38, 68, 42, 66, 58);
    side.closeSubpath();
    // The mirror maps x to 100 - x, so the side petal's tip at x 94 reappears at x 6.
    const QTransform mirror(-1, 0, 0, 1, 100, 0);
    unit = unit.united(side).united(mirror.map(side));
    // Band.
    QPainterPath band;
    // The band spans y 55 to 64. It overlaps both the petals, which end at 58, and the foot, which
    // starts at 62, so the unions join them into one shape.
    band.addRoundedRect(QRectF(29, 55, 42, 9), 3, 3);
    unit = unit.united(band);
    // Foot: a short stem and two small out-turned lobes.
    QPainterPath foot;
    foot.moveTo(45, 62);
    foot.lineTo(55, 62);
    foot.cubicTo(55, 74, 52, 82, 50, 88);
    foot.cubicTo(48, 82, 45, 74, 45, 64);
    foot.closeSubpath();
    QPainterPath lobe;
    lobe.moveTo(54, 62);
    lobe.cubicTo(68, 63, 77, 70, 78, 82);
    lobe.cubicTo(71, 77, 62, 76, 55, 74);
    lobe.closeSubpath();
    unit = unit.united(foot).united(lobe).united(mirror.map(lobe));
    return mapUnit(unit, 100, box);
}

// Four points at plus or minus halfHeight vertically and plus or minus halfWidth horizontally from
// the centre.
QPainterPath lozengePath(const QPointF &centre, qreal halfWidth, qreal halfHeight) {
    QPainterPath lozenge;
    lozenge.moveTo(centre.x(), centre.y() - halfHeight);
    lozenge.lineTo(centre.x() + halfWidth, centre.y());
    lozenge.lineTo(centre.x(), centre.y() + halfHeight);
    lozenge.lineTo(centre.x() - halfWidth, centre.y());
    lozenge.closeSubpath();
    return lozenge;
}

// Ten vertices every 36°, alternating between radius 50 and 20 and starting straight up. The
// centre sits at (50, 53), so the top tip reaches y 3 and the two lower tips about y 93: 53 + 50 ×
// sin 54°.
QPainterPath mulletPath(const QRectF &box) {
    QPainterPath unit;
    const qreal outer = 50, inner = 20;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point(50 + radius * std::cos(angle), 53 + radius * std::sin(angle));
        if (i == 0)
            unit.moveTo(point);
        else
            unit.lineTo(point);
    }
    unit.closeSubpath();
    return mapUnit(unit, 100, box);
}

QPainterPath lionPath(const QRectF &box) {
    // A lion rampant facing dexter (the viewer's left), built in a 100 x 100 square from simple
    // pieces: a union reads better at small sizes than one hand-traced outline.
    const auto limb = [](std::initializer_list<QPointF> points, qreal width) {
        QPainterPath line;
        auto it = points.begin();
        line.moveTo(*it);
        for (++it; it != points.end(); ++it) {
            const QPointF control = *it;
            const QPointF end = (it + 1 != points.end()) ? (*it + *(it + 1)) / 2 : *it;
            if (it + 1 == points.end())
                line.lineTo(end);
            else
                line.quadTo(control, end);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // Round caps and joins give each limb rounded ends that blend into the body it is united
        // with.
        return stroker.createStroke(line).simplified();
    };
    // Three claws fanned around `angle` (degrees, 0 = pointing right, clockwise positive).
    const auto claws = [](QPointF tip, qreal angle, qreal length) {
        QPainterPath path;
        path.addEllipse(tip, 4.6, 4.6);
        for (int i = -1; i <= 1; ++i) {
            const qreal a = qDegreesToRadians(angle + i * 32.0);
            const QPointF dir(std::cos(a), std::sin(a));
            const QPointF normal(-dir.y(), dir.x());
            const QPointF base = tip + dir * 3.0;
            QPainterPath claw;
            claw.moveTo(base + normal * 2.0);
            claw.quadTo(base + dir * length * 0.7 + normal * 1.6,
                        base + dir * length - normal * 0.6);
            claw.lineTo(base - normal * 2.0);
            claw.closeSubpath();
            path = path.united(claw);
        }
        return path;
    };
    QPainterPath lion;
    // Every piece is united into lion as soon as it is built, so the result is one outline and the
    // detail pen traces only its outer edge.
    const auto add = [&lion](const QPainterPath &piece) { lion = lion.united(piece); };

    QPainterPath torso;
    torso.addEllipse(QPointF(0, 0), 11.5, 23);
    // The torso ellipse is rotated -32° about its own centre at the origin before being moved to
    // (53, 52), which tilts it without shifting its centre.
    add(QTransform().translate(53, 52).rotate(-32).map(torso));
    QPainterPath chest;
    chest.addEllipse(QPointF(43, 37), 11, 11);
    add(chest);
    QPainterPath haunch;
    haunch.addEllipse(QPointF(63, 69), 11, 11.5);
    add(haunch);

    // Mane: a ragged disc behind the head.
    QPainterPath mane;
    // The mane has 22 vertices alternating between radius 19 and 13 around (40, 27), offset by 8°.
    for (int i = 0; i < 22; ++i) {
        const qreal a = qDegreesToRadians(i * (360.0 / 22) + 8);
        const qreal r = i % 2 == 0 ? 19.0 : 13.0;
        const QPointF point(40 + r * std::cos(a), 27 + r * std::sin(a));
        if (i == 0)
            mane.moveTo(point);
        else
            mane.lineTo(point);
    }
    mane.closeSubpath();
    add(mane);
    QPainterPath head;
    head.addEllipse(QPointF(29, 19), 10, 9.5);
    add(head);
    QPainterPath muzzle;
    muzzle.addRoundedRect(QRectF(14, 16, 14, 9), 4, 4);
    add(muzzle);
    QPainterPath jaw;
    jaw.moveTo(27, 24);
    jaw.quadTo(20, 33, 13, 30);
    jaw.quadTo(18, 28, 20, 24);
    jaw.closeSubpath();
    add(jaw);
    QPainterPath ear;
    ear.moveTo(29, 12);
    ear.lineTo(33, 2);
    ear.lineTo(38, 12);
    ear.closeSubpath();
    add(ear);

    // Forelegs raised, hind legs: one standing, one striking forwards.
    add(limb({QPointF(42, 33), QPointF(30, 34), QPointF(18, 26)}, 8));
    add(claws(QPointF(16, 25), -150, 7));
    add(limb({QPointF(45, 44), QPointF(32, 50), QPointF(19, 47)}, 8));
    add(claws(QPointF(17, 47), -175, 7));
    add(limb({QPointF(60, 70), QPointF(44, 70), QPointF(35, 82), QPointF(25, 81)}, 9));
    add(claws(QPointF(23, 81), -170, 7));
    add(limb({QPointF(66, 72), QPointF(70, 86), QPointF(60, 94), QPointF(50, 95)}, 9));
    add(claws(QPointF(48, 95), 175, 7));

    // Tail rising in an S with a tufted end.
    add(limb({QPointF(70, 72), QPointF(90, 70), QPointF(92, 50), QPointF(82, 40), QPointF(84, 22)},
             4.5));
    QPainterPath tuft;
    tuft.moveTo(84, 24);
    tuft.cubicTo(76, 20, 78, 10, 84, 4);
    tuft.cubicTo(84, 10, 86, 12, 88, 10);
    tuft.cubicTo(88, 14, 92, 14, 95, 12);
    tuft.cubicTo(94, 20, 90, 24, 84, 24);
    tuft.closeSubpath();
    add(tuft);

    // Open mouth and eye.
    QPainterPath mouth;
    mouth.moveTo(25, 23);
    mouth.lineTo(11, 22.5);
    mouth.lineTo(13, 27);
    mouth.closeSubpath();
    // The mouth and eye are subtracted only after every union. Taken out earlier, a piece added
    // later could fill the holes again.
    lion = lion.subtracted(mouth);
    QPainterPath eye;
    eye.addEllipse(QPointF(27, 16.5), 1.8, 1.5);
    lion = lion.subtracted(eye);
    return mapUnit(lion, 100, box);
}

// None yields an empty path, so filling or stroking it draws nothing.
QPainterPath chargePath(Charge charge, const QRectF &box) {
    switch (charge) {
    case Charge::None:
        return {};
    case Charge::FleurDeLis:
        return fleurDeLisPath(box);
    case Charge::Mullet:
        return mulletPath(box);
    case Charge::Lion:
        return lionPath(box);
    case Charge::Roundel: {
        QPainterPath path;
        // The roundel is inset 8% of the box on each side.
        path.addEllipse(box.adjusted(box.width() * 0.08, box.height() * 0.08, -box.width() * 0.08,
                                     -box.height() * 0.08));
        return path;
    }
    }
    return {};
}

// Everything from the field to the shading is painted inside a clip to the outline. The rim and
// outline are drawn after the clip is removed, so they lie on top at full width.
void paintShield(QPainter &painter, const QRectF &rect, const Arms &arms,
                 const ShieldStyle &style) {
    const QPainterPath outline = shieldPath(rect);
    const qreal w = rect.width(), h = rect.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The clip trims ordinaries and charges that run past the outline, and keeps the gradients
    // inside it. IntersectClip also keeps any clip the caller has already set.
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillPath(outline, arms.field);

    // The same pen outlines both the ordinary and every charge.
    const QPen detailPen(style.outlineColor, style.detailWidth, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin);
    if (arms.ordinary != Ordinary::None) {
        const QPainterPath band = ordinaryPath(arms.ordinary, rect);
        painter.fillPath(band, arms.ordinaryColor);
        painter.strokePath(band, detailPen);
    }
    if (arms.charge != Charge::None) {
        for (const Placement &place : placements(arms.layout, arms.ordinary, arms.charge)) {
            // The charge box is square and sized from the width alone. For a 50 x 60 rect with a
            // single lion, size is 42 and the box starts at (4, 6.6) from the rect's top left,
            // centred at (25, 27.6).
            const qreal size = place.size * w;
            const QRectF box(rect.left() + place.cx * w - size / 2,
                             rect.top() + place.cy * h - size / 2, size, size);
            const QPainterPath charge = chargePath(arms.charge, box);
            painter.fillPath(charge, arms.chargeColor);
            painter.strokePath(charge, detailPen);
        }
    }

    // A diagonal gradient lightens the upper left and darkens the lower right, and a radial gloss
    // is then laid over the upper left.
    if (style.shading) {
        QLinearGradient light(rect.topLeft(), rect.bottomRight());
        light.setColorAt(0.0, QColor(255, 255, 255, 70));
        light.setColorAt(0.45, QColor(255, 255, 255, 0));
        light.setColorAt(0.55, QColor(0, 0, 0, 0));
        light.setColorAt(1.0, QColor(0, 0, 0, 90));
        painter.fillPath(outline, light);
        QRadialGradient gloss(rect.left() + 0.32 * w, rect.top() + 0.22 * h, 0.45 * w);
        gloss.setColorAt(0.0, QColor(255, 255, 255, 45));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(outline, gloss);
    }
    // Removing the clip here lets the outline stroke below show its outer half too. Clipped, only
    // the inner half of the centred pen would be visible.
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The rim is drawn only with a valid colour and a positive width. A default ShieldStyle has
    // neither.
    if (style.rimColor.isValid() && style.rimWidth > 0) {
        // The inset is half the outline plus half the rim, so the rim's outer edge meets the
        // outline's inner edge along the top and sides. With outline 1.6 and rim 1.0 the inset is
        // 1.3, and at the bottom it is 1.82 (1.4 times) to keep the rim inside the curved point.
        const qreal inset = style.outlineWidth / 2 + style.rimWidth / 2;
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset * 1.4);
        painter.setPen(
            QPen(style.rimColor, style.rimWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shieldPath(inner));
    }
    if (style.outlineWidth > 0) {
        painter.setPen(QPen(style.outlineColor, style.outlineWidth, Qt::SolidLine, Qt::FlatCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    painter.restore();
}

Arms armsAt(int index) {
    using namespace tincture;
    static const std::array<Arms, 16> table = {{
        {azur, Ordinary::Fess, orColor, Charge::FleurDeLis, orColor, Layout::TwoAndOne},
        {gueules, Ordinary::None, {}, Charge::Lion, orColor, Layout::Single},
        {orColor, Ordinary::Chevron, gueules, Charge::Mullet, azur, Layout::TwoAndOne},
        {argent, Ordinary::Cross, gueules, Charge::None, {}, Layout::Single},
        {sinople, Ordinary::Bend, argent, Charge::None, {}, Layout::Single},
        {azur, Ordinary::Chief, orColor, Charge::Mullet, azur, Layout::OnChief},
        {argent, Ordinary::None, {}, Charge::Lion, sable, Layout::Single},
        {gueules, Ordinary::Saltire, argent, Charge::None, {}, Layout::Single},
        {orColor, Ordinary::Pale, azur, Charge::None, {}, Layout::Single},
        {pourpre, Ordinary::Fess, argent, Charge::Roundel, argent, Layout::TwoAndOne},
        {argent, Ordinary::Chevron, azur, Charge::FleurDeLis, gueules, Layout::TwoAndOne},
        {azur, Ordinary::None, {}, Charge::Mullet, argent, Layout::TwoAndOne},
        {gueules, Ordinary::Chief, argent, Charge::Roundel, gueules, Layout::OnChief},
        {sinople, Ordinary::Cross, orColor, Charge::None, {}, Layout::Single},
        {orColor, Ordinary::None, {}, Charge::Lion, gueules, Layout::Single},
        {sable, Ordinary::Fess, orColor, Charge::Mullet, orColor, Layout::TwoAndOne},
    }};
    const int count = static_cast<int>(table.size());
    // The double modulo wraps any int into 0..15: -1 gives ((-1 % 16) + 16) % 16 = 15, and 17
    // gives 1.
    return table[((index % count) + count) % count];
}

} // namespace orvanel::pictures
