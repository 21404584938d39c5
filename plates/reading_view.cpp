/*
 * Converts between a plate's absolute placement in a view (scale and origin) and a RelativeView
 * that can be carried to a plate of another size, and keeps the viewed point when the plate turns.
 * It also builds and applies the 256-entry ink table, and paints a decoded plate into a frame.
 * renderPlateView chains four steps: decoded pixels to the plate as scanned, then turnTransform,
 * then the placement's scale, then its origin. relativeView and placementFor are inverses except
 * where placementFor clamps the zoom or the pan.
 */
#include "plates/reading_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvanel {

namespace {

QPointF centreOf(QSizeF view) {
    return QPointF(view.width() / 2.0, view.height() / 2.0);
}

} // namespace

RelativeView relativeView(QSizeF image, QSizeF view, const ViewPlacement &placement) {
    RelativeView out;
    if (image.isEmpty() || view.isEmpty() || placement.scale <= 0.0)
        return out;
    out.zoom = placement.scale / fitScale(image, view);
    // The view's centre mapped back to image coordinates. Example: image 1000x2000, view 500x500,
    // scale 0.5, origin (0,0) gives at = (500,500), so centre is (0.5, 0.25).
    const QPointF at = (centreOf(view) - placement.origin) / placement.scale;
    out.centre = QPointF(at.x() / image.width(), at.y() / image.height());
    return out;
}

ViewPlacement placementFor(QSizeF image, QSizeF view, const RelativeView &relative) {
    const double fit = fitScale(image, view);
    // With no usable fit scale (an empty image or view) the stored relative view is ignored.
    if (fit <= 0.0)
        return fittedPlacement(image, view);
    ViewPlacement p;
    p.scale = std::clamp(fit * relative.zoom, minimumScale(image, view), maximumScale(image, view));
    const QPointF at(relative.centre.x() * image.width(), relative.centre.y() * image.height());
    p.origin = centreOf(view) - at * p.scale;
    return clampedPan(image, view, p);
}

int normalTurns(int quarterTurns) {
    // The inner % keeps the sign of a negative input, so 4 is added before the second %: -1 gives
    // 3, 5 gives 1.
    return ((quarterTurns % 4) + 4) % 4;
}

QSizeF turnedSize(QSizeF plate, int quarterTurns) {
    return normalTurns(quarterTurns) % 2 ? plate.transposed() : plate;
}

QTransform turnTransform(QSizeF plate, int quarterTurns) {
    const double w = plate.width(), h = plate.height();
    // x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy
    switch (normalTurns(quarterTurns)) {
    // Maps (x,y) to (h−y, x). For a 100x200 plate, (0,0) goes to (200,0) and (100,200) goes to
    // (0,100), inside the 200x100 turned plate.
    case 1: // a quarter turn clockwise: the left edge goes to the top
        return QTransform(0, 1, -1, 0, h, 0);
    case 2:
        return QTransform(-1, 0, 0, -1, w, h);
    case 3:
        // Maps (x,y) to (y, w−x), so (0,0) of a 100-wide plate lands at (0,100), the bottom-left
        // corner.
        return QTransform(0, -1, 1, 0, 0, w);
    default:
        return QTransform();
    }
}

ViewPlacement turnedPlacement(QSizeF plate, QSizeF view, const ViewPlacement &placement,
                              int fromTurns, int toTurns) {
    if (placement.scale <= 0.0 || plate.isEmpty())
        return placement;
    const QPointF centre = centreOf(view);
    const QPointF turnedPoint = (centre - placement.origin) / placement.scale;
    // Undoes the old turn to find the plate point under the centre, whatever the old turn was.
    const QPointF platePoint = turnTransform(plate, fromTurns).inverted().map(turnedPoint);
    const QPointF nowAt = turnTransform(plate, toTurns).map(platePoint);
    ViewPlacement p;
    p.scale = placement.scale;
    p.origin = centre - nowAt * p.scale;
    // The pan limits are checked against the new turned size, because width and height swap after
    // an odd number of turns.
    return clampedPan(turnedSize(plate, toTurns), view, p);
}

std::array<uchar, 256> inkTable(const Ink &ink) {
    std::array<uchar, 256> table{};
    // A contrast of 100 gives a gain of 3, and -100 gives 1/3. A brightness of 100 gives an offset
    // of 127.5, half the range.
    const double gain = std::pow(3.0, std::clamp(ink.contrast, -kInkLimit, kInkLimit) / 100.0);
    const double offset = std::clamp(ink.brightness, -kInkLimit, kInkLimit) * 1.275;
    for (int v = 0; v < 256; ++v) {
        const double x = ink.inverted ? 255 - v : v;
        const double y = (x - 127.5) * gain + 127.5 + offset;
        // Example: brightness 20 and contrast 0 turn 100 into 125.5, which rounds to 126. When
        // inverted, 0 becomes 255 before the gain.
        table[v] = uchar(std::clamp(int(std::lround(y)), 0, 255));
    }
    return table;
}

void applyInk(QImage &image, const Ink &ink, QRect area) {
    if (ink.isNeutral() || image.isNull())
        return;
    // A null QRect means the whole image. An area lying outside the image shrinks to empty and
    // nothing changes.
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    if (area.isEmpty())
        return;
    const std::array<uchar, 256> table = inkTable(ink);
    switch (image.format()) {
    case QImage::Format_RGB888:
        for (int y = area.top(); y <= area.bottom(); ++y) {
            uchar *row = image.scanLine(y) + area.left() * 3;
            // RGB888 has no alpha, so every byte is a channel and goes through the table.
            for (int i = 0; i < area.width() * 3; ++i)
                row[i] = table[row[i]];
        }
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y)) + area.left();
            for (int x = 0; x < area.width(); ++x) {
                const QRgb p = row[x];
                row[x] = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p));
            }
        }
        break;
    default: {
        // Other formats take two full conversions, then the converted image is written back in the
        // original format.
        QImage converted = image.convertToFormat(QImage::Format_ARGB32);
        applyInk(converted, ink, area);
        image = converted.convertToFormat(image.format());
        break;
    }
    }
}

QImage renderPlateView(const QImage &decoded, QSize fullSize, const ViewPlacement &placement,
                       int quarterTurns, QSize viewSize, qreal dpr, const QColor &background,
                       QImage reuse) {
    const QSize pixels = (QSizeF(viewSize) * dpr).toSize();
    // Only an RGB32 frame of exactly the device-pixel size is reused; anything else allocates a
    // new one.
    QImage frame = reuse.size() == pixels && reuse.format() == QImage::Format_RGB32
                       ? std::move(reuse)
                       : QImage(pixels, QImage::Format_RGB32);
    if (frame.isNull())
        return frame;
    frame.setDevicePixelRatio(dpr);
    frame.fill(background);
    // An absent decode still gets a frame filled with the background, so the pane paints
    // something.
    if (decoded.isNull() || fullSize.isEmpty())
        return frame;
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Undoes the decode scale. For a 4000-wide plate decoded at 1/4 (1000 wide), toPlate is 4.
    const double toPlate = double(fullSize.width()) / decoded.width();
    // decoded pixels -> plate as scanned -> turned plate -> view
    const QTransform world = QTransform::fromScale(toPlate, toPlate) *
                             turnTransform(QSizeF(fullSize), quarterTurns) *
                             QTransform::fromScale(placement.scale, placement.scale) *
                             QTransform::fromTranslate(placement.origin.x(), placement.origin.y());
    painter.setTransform(world);
    painter.drawImage(QPointF(0, 0), decoded);
    return frame;
}

} // namespace orvanel
