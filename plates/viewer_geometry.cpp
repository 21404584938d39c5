/*
 * Pure arithmetic over sizes, placements and grid indices, with no widget state. fitScale feeds
 * the zoom bounds and the fitted placement. Zooming and 1:1 both go through scaledTo, which
 * rescales around a view point and then applies clampedPan, so every placement handed back already
 * respects the pan limits. focusTarget reads thumbnails as cells numbered row by row.
 */
#include "plates/viewer_geometry.h"

#include <Qt>

#include <algorithm>

namespace orvanel {

double fitScale(QSizeF image, QSizeF view) {
    if (image.isEmpty() || view.isEmpty())
        return 0.0;
    // The tighter axis wins: a 2000×1000 image in an 800×600 view gives min(0.4, 0.6) = 0.4.
    return std::min(view.width() / image.width(), view.height() / image.height());
}

double minimumScale(QSizeF image, QSizeF view) {
    const double fit = fitScale(image, view);
    // A plate that fits at a scale above 1 gets a minimum of 1, and so does an empty size.
    return fit > 0.0 ? std::min(fit, 1.0) : 1.0;
}

double maximumScale(QSizeF image, QSizeF view) {
    // A tiny plate whose fit exceeds 8 can still be zoomed out to its fitted scale. The minimum is
    // at most 1, so the bounds passed to std::clamp stay ordered.
    return std::max(kMaxZoom, fitScale(image, view));
}

ViewPlacement clampedPan(QSizeF image, QSizeF view, const ViewPlacement &placement) {
    ViewPlacement out = placement;
    auto clampAxis = [](double origin, double extent, double viewExtent) {
        if (extent <= viewExtent)
            return (viewExtent - extent) / 2.0;
        // The allowed range is [viewExtent − extent, 0]. For an extent of 1000 in a view of 800,
        // the origin stays in [−200, 0], so neither edge leaves a margin.
        return std::clamp(origin, viewExtent - extent, 0.0);
    };
    out.origin.setX(clampAxis(placement.origin.x(), image.width() * placement.scale, view.width()));
    out.origin.setY(
        clampAxis(placement.origin.y(), image.height() * placement.scale, view.height()));
    return out;
}

ViewPlacement fittedPlacement(QSizeF image, QSizeF view) {
    ViewPlacement p;
    p.scale = fitScale(image, view);
    // Empty sizes would give 0 here, which is replaced so the placement keeps a usable scale.
    if (p.scale <= 0.0)
        p.scale = 1.0;
    return clampedPan(image, view, p);
}

namespace {

ViewPlacement scaledTo(QSizeF image, QSizeF view, const ViewPlacement &current, double scale,
                       QPointF viewPoint) {
    ViewPlacement p;
    p.scale = scale;
    // The image point under viewPoint stays under it.
    const double ratio = current.scale > 0.0 ? scale / current.scale : 1.0;
    // Worked example: current scale 1, origin 0, viewPoint 100, new scale 2 gives origin 100 −
    // 100·2 = −100. Image point 100 then lands at −100 + 200 = 100 again.
    p.origin = viewPoint - (viewPoint - current.origin) * ratio;
    return clampedPan(image, view, p);
}

} // namespace

ViewPlacement actualSizePlacement(QSizeF image, QSizeF view, const ViewPlacement &current,
                                  QPointF viewPoint) {
    return scaledTo(image, view, current, 1.0, viewPoint);
}

ViewPlacement zoomedAround(QSizeF image, QSizeF view, const ViewPlacement &current, double factor,
                           QPointF viewPoint) {
    const double scale =
        std::clamp(current.scale * factor, minimumScale(image, view), maximumScale(image, view));
    return scaledTo(image, view, current, scale, viewPoint);
}

int decodeDenominator(double scale) {
    for (int d : {8, 4, 2})
        if (scale * d <= 1.0 + 1e-9)
            return d;
    return 1;
}

std::optional<FocusMove> focusMoveForKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return FocusMove::Left;
    case Qt::Key_Right:
        return FocusMove::Right;
    case Qt::Key_Up:
        return FocusMove::Up;
    case Qt::Key_Down:
        return FocusMove::Down;
    case Qt::Key_Home:
        return FocusMove::Home;
    case Qt::Key_End:
        return FocusMove::End;
    default:
        return std::nullopt;
    }
}

int focusTarget(const std::vector<GridCell> &placements, int columns, int current, FocusMove move) {
    const int count = int(placements.size());
    if (count == 0)
        return -1;
    // An out-of-range current, or no columns, sends the focus to the first thumbnail.
    if (current < 0 || current >= count || columns <= 0)
        return 0;
    switch (move) {
    case FocusMove::Left:
        return current > 0 ? current - 1 : current;
    case FocusMove::Right:
        return current + 1 < count ? current + 1 : current;
    case FocusMove::Home:
        return 0;
    case FocusMove::End:
        return count - 1;
    case FocusMove::Up:
    case FocusMove::Down:
        break;
    }
    const int row = placements[current].cell / columns;
    const int column = placements[current].cell % columns;
    const int targetRow = move == FocusMove::Up ? row - 1 : row + 1;
    int lastInRow = -1;
    for (int i = 0; i < count; ++i) {
        const GridCell &p = placements[i];
        if (p.cell / columns != targetRow)
            continue;
        const int first = p.cell % columns;
        // A thumbnail whose span covers the column wins at once. Otherwise the last one starting
        // at or before the column is kept. A target row of −1, or past the last row, matches
        // nothing, so the focus stays on current.
        if (column >= first && column < first + p.span)
            return i;
        if (first <= column)
            lastInRow = i;
    }
    return lastInRow >= 0 ? lastInRow : current;
}

} // namespace orvanel
