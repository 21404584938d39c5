#pragma once
// Widget-free arithmetic of the plate viewer (fit, zoom, pan, decode scale)
// and of keyboard focus in the plate grid.
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace orvanel {

// Where a plate sits in the view: the view position of the image's top-left
// corner and the number of view pixels per image pixel.
struct ViewPlacement {
    double scale = 1.0;
    QPointF origin;
};

// Zoom bounds: never smaller than the fitted plate (or 1:1 for a plate that
// already fits), never more than 8 view pixels per image pixel.
inline constexpr double kMaxZoom = 8.0;
// One wheel notch or one Ctrl+ press.
inline constexpr double kZoomStep = 1.25;

// Scale at which the whole image fits in the view (small plates are enlarged).
// 0 when either size is empty.
double fitScale(QSizeF image, QSizeF view);

double minimumScale(QSizeF image, QSizeF view);
double maximumScale(QSizeF image, QSizeF view);

// The plate fitted and centred.
ViewPlacement fittedPlacement(QSizeF image, QSizeF view);

// The plate 1:1, keeping the image point under viewPoint where it is.
ViewPlacement actualSizePlacement(QSizeF image, QSizeF view, const ViewPlacement &current,
                                  QPointF viewPoint);

// Scales by factor (clamped to the zoom bounds), keeping the image point
// under viewPoint fixed, then applies the pan limits.
ViewPlacement zoomedAround(QSizeF image, QSizeF view, const ViewPlacement &current, double factor,
                           QPointF viewPoint);

// Pan limits: along an axis where the scaled image is smaller than the view
// it is centred; where it is larger no empty margin may show at either edge.
ViewPlacement clampedPan(QSizeF image, QSizeF view, const ViewPlacement &placement);

// The TurboJPEG scaling denominator (1, 2, 4 or 8) to decode at for a plate
// shown at scale: the smallest decode still at least as large as what is
// shown, so nothing is enlarged from a reduced decode.
int decodeDenominator(double scale);

// Keyboard focus in a plate grid. A thumbnail takes one cell, or two when it
// is wide; cells are numbered row by row, `columns` to a row.
struct GridCell {
    int cell = 0; // first cell taken
    int span = 1; // 1, or 2 for a wide thumbnail (1 when it sits in the last column)
};

enum class FocusMove { Left, Right, Up, Down, Home, End };

// The move a key of the grid asks for (a Qt::Key value), if any.
std::optional<FocusMove> focusMoveForKey(int key);

// The thumbnail (index into placements) that takes the focus after move from
// thumbnail current. Left/Right walk the thumbnails in order; Up/Down go to
// the thumbnail of the row above/below that covers the current thumbnail's
// first column, or to the last one of that row when the row is shorter.
// Where there is nowhere to go the focus stays: current is returned.
int focusTarget(const std::vector<GridCell> &placements, int columns, int current, FocusMove move);

} // namespace orvanel
