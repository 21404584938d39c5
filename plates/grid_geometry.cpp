/*
 * Works out the plate grid in numbers only. A plan fixes the columns, the range of plates and the
 * starting rows and height. GridPlacer then walks cell by cell, letting a wide picture take two
 * cells, so rows and scroll height are recomputed from the cells used once placing ends. Image
 * paths are built from the plate code's first three characters.
 */
#include "plates/grid_geometry.h"

#include <QtGlobal>

#include <algorithm>

namespace orvanel::plates {

int usableWidth(int scrollBoxWidth) {
    return scrollBoxWidth - kWidthMargin;
}

// Example: a scroll box 500 wide leaves 365 usable, so 365 / 120 gives 3 columns. A box 100 wide
// gives -35 / 120 = 0, raised to 1.
int columnCount(int scrollBoxWidth) {
    // Zero columns would divide by zero when placing; one column still works.
    return std::max(1, usableWidth(scrollBoxWidth) / kCellWidth);
}

int rowsForCells(int cells, int columns) {
    if (cells <= 0 || columns <= 0)
        return 0;
    // Integer part of cells / columns + 0.99, in whole numbers.
    const long long scaled = 100LL * cells + 99LL * columns;
    return int(scaled / (100LL * columns));
}

int scrollHeightForRows(int rows) {
    return rows * kCellHeight + 10;
}

bool isWideThumbnail(int pictureWidth) {
    return pictureWidth > kWideThumbnailAbove;
}

GridPlan planNamesGrid(int scrollBoxWidth, int linesPerPage, int page, int plateCount) {
    GridPlan plan;
    plan.paged = true;
    plan.usableWidth = usableWidth(scrollBoxWidth);
    plan.columns = columnCount(scrollBoxWidth);
    plan.rows = std::max(1, linesPerPage);
    // Example: 3 columns, 2 rows and 10 plates make a page of 6. Page 2 gives start 6 and end
    // min(10, 12) = 10. Page 3 gives first 12, clamped to start 10, and end 10, so the page is
    // empty.
    const long long pageSize = 1LL * plan.columns * plan.rows;
    const long long first = pageSize * (std::max(1, page) - 1);
    const long long last =
        std::min<long long>(std::max(0, plateCount), pageSize * std::max(1, page));
    plan.start = int(std::min<long long>(first, std::max(0, plateCount)));
    plan.end = int(std::max(last, (long long)plan.start));
    plan.firstPlate = plan.start;
    // The page's exclusive end index, not what is left after it.
    plan.nextEnabled = last >= 2;
    plan.scrollHeight = scrollHeightForRows(plan.rows);
    return plan;
}

GridPlan planAllPlatesGrid(int scrollBoxWidth, int plateCount) {
    GridPlan plan;
    plan.usableWidth = usableWidth(scrollBoxWidth);
    plan.columns = columnCount(scrollBoxWidth);
    plan.start = 0;
    plan.end = std::max(0, plateCount);
    plan.firstPlate = 0;
    plan.rows = rowsForCells(plan.end, plan.columns);
    plan.scrollHeight = scrollHeightForRows(plan.rows);
    return plan;
}

GridPlacer::GridPlacer(const GridPlan &plan) : m_plan(plan) {}

ThumbnailPlace GridPlacer::place(int pictureWidth, int pictureHeight) {
    Q_ASSERT(!done());
    const int columns = m_plan.columns;
    ThumbnailPlace p;
    // Example: with 3 columns, cell 4 is row 1, column 1, and its rect starts at (125, 145).
    p.plate = m_plan.start + m_placed;
    p.cell = m_cell;
    p.row = m_cell / columns;
    p.column = m_cell - columns * p.row;
    p.wide = isWideThumbnail(pictureWidth);
    const bool empty = pictureWidth <= 0 || pictureHeight <= 0;
    p.rect = QRect(p.column * kCellWidth + kThumbnailOffset, p.row * kCellHeight + kThumbnailOffset,
                   empty ? kEmptyThumbnailWidth : pictureWidth,
                   empty ? kEmptyThumbnailHeight : pictureHeight);
    if (p.wide) {
        ++m_wide;
        // In the last column a wide picture keeps one cell and reaches into
        // the right-hand margin.
        if ((m_cell + 1) % columns != 0)
            ++m_cell;
    }
    ++m_cell;
    ++m_placed;
    return p;
}

int GridPlacer::rows() const {
    // With no wide picture the plan's rows already match the cells used. The paged names view
    // keeps its rows even when wide pictures were placed.
    if (m_plan.paged || m_wide == 0)
        return m_plan.rows;
    return rowsForCells(used(), m_plan.columns);
}

int GridPlacer::scrollHeight() const {
    // Unlike rows(), this grows the height in the names view too once a wide picture is placed.
    if (m_wide == 0)
        return m_plan.scrollHeight;
    return scrollHeightForRows(rowsForCells(used(), m_plan.columns));
}

QString thumbnailName(int cell) {
    return QStringLiteral("tbi") + QString::number(cell);
}

namespace {

QString imagePath(const char *folder, const QString &plateCode) {
    return QStringLiteral("integral/quorvel/") + QLatin1String(folder) + u'/' + plateCode.left(3) +
           u'/' + plateCode + QStringLiteral(".jpg");
}

} // namespace

QString thumbnailPath(const QString &plateCode) {
    return imagePath("jpgmod", plateCode);
}

QString fullSizePath(const QString &plateCode) {
    return imagePath("jpgorig", plateCode);
}

} // namespace orvanel::plates
