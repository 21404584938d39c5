#pragma once
// Widget-free arithmetic and pixels of the viewer's reading mode: the view
// kept from one plate to the next, quarter turns, and the ink adjustments
// applied to what is shown (never to the decoded plate).
#include "plates/viewer_geometry.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QTransform>

#include <array>

namespace orvanel {

// A view independent of the plate's size: the zoom as a multiple of the
// fitted scale, and the plate point at the view's centre as fractions of the
// plate's width and height. Carried from one plate to the next, it shows the
// same part of the page at the same share of the view.
struct RelativeView {
    double zoom = 1.0;
    QPointF centre{0.5, 0.5};
};

// The relative view of a placement of an image (already turned) in a view.
RelativeView relativeView(QSizeF image, QSizeF view, const ViewPlacement &placement);
// The placement of an image that shows a relative view, within the zoom bounds
// and pan limits.
ViewPlacement placementFor(QSizeF image, QSizeF view, const RelativeView &relative);

// Quarter turns clockwise, 0 to 3 (any int is brought into that range).
int normalTurns(int quarterTurns);
// The plate's size once turned.
QSizeF turnedSize(QSizeF plate, int quarterTurns);
// Maps a point of the plate as scanned to the turned plate.
QTransform turnTransform(QSizeF plate, int quarterTurns);
// The placement after the plate turns from one number of quarter turns to
// another: same scale, the plate point at the view's centre stays there.
ViewPlacement turnedPlacement(QSizeF plate, QSizeF view, const ViewPlacement &placement,
                              int fromTurns, int toTurns);

// Ink adjustments, on display only. Steps of 10 from -100 to 100.
struct Ink {
    int brightness = 0; // "Luminosité": an offset of up to half the range
    int contrast = 0;   // "Contraste": a gain around mid-grey, 1/3 to 3
    bool inverted = false;

    bool isNeutral() const { return brightness == 0 && contrast == 0 && !inverted; }
    bool operator==(const Ink &) const = default;
};
inline constexpr int kInkStep = 10;
inline constexpr int kInkLimit = 100;

// The value every channel value becomes: inverted first, then contrast and
// brightness on what is shown.
std::array<uchar, 256> inkTable(const Ink &ink);
// Applies ink to the pixels of an RGB32, ARGB32 or RGB888 image (alpha
// untouched): all of them, or those of area (in pixels) when it is given.
void applyInk(QImage &image, const Ink &ink, QRect area = QRect());

// What a view shows, at device pixels: the plate decoded at 1/n (decoded),
// whose size as scanned is fullSize, turned and placed, over background.
// The result has viewSize x dpr pixels and that device pixel ratio; it is
// drawn into `reuse` when that is an unshared RGB32 image of that size (a
// pane repainted at every step keeps its memory).
QImage renderPlateView(const QImage &decoded, QSize fullSize, const ViewPlacement &placement,
                       int quarterTurns, QSize viewSize, qreal dpr, const QColor &background,
                       QImage reuse = QImage());

} // namespace orvanel
