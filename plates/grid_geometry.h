#pragma once
// Geometry of the plate grid (scbOUVE), without any widget: how many columns
// fit, which plates a names page shows, where each thumbnail goes and how tall
// the scrollable area is. The grid widget asks these functions and only moves
// widgets.
//
// Typical build (names view):
//
//   GridPlan plan = planNamesGrid(scrollBox->width(), linesPerPage, decompNoms,
//                                 tsXNimag.size());
//   bt2Suiv->setEnabled(plan.nextEnabled);
//   setScrollHeight(plan.scrollHeight);
//   GridPlacer placer(plan);
//   for (int i = plan.start; i < plan.end; ++i) {   // as each picture arrives
//       ThumbnailPlace p = placer.place(picture.width(), picture.height());
//       thumbnail->setObjectName(thumbnailName(p.cell));
//       thumbnail->setGeometry(p.rect);
//       ...
//   }
//   setScrollHeight(placer.scrollHeight());
//   nLig = placer.rows();
#include <QRect>
#include <QString>

namespace orvanel::plates {

inline constexpr int kCellWidth = 120;
inline constexpr int kCellHeight = 140;
inline constexpr int kThumbnailOffset = 5;      // from the cell's top-left corner
inline constexpr int kWidthMargin = 135;        // scroll box width not used by cells
inline constexpr int kWideThumbnailAbove = 150; // wider than this takes two cells
// Size given to a thumbnail without picture (failed fetch), so that it can
// still be hovered and clicked inside its cell.
inline constexpr int kEmptyThumbnailWidth = kCellWidth - 2 * kThumbnailOffset;
inline constexpr int kEmptyThumbnailHeight = kCellHeight - 2 * kThumbnailOffset;

// lgu: the width the cells may fill.
int usableWidth(int scrollBoxWidth);
// nCol: whole cells in the usable width, at least 1 (a narrow window still
// shows one column instead of nothing).
int columnCount(int scrollBoxWidth);
// Integer part of cells / columns + 0.99: rows needed for that many cells
// (0.99, not a full ceiling, as the grid has always counted).
int rowsForCells(int cells, int columns);
// Scrollable height for that many rows: rows x 140 + 10.
int scrollHeightForRows(int rows);
// A picture more than 150 pixels wide takes two cells; 150 is narrow.
bool isWideThumbnail(int pictureWidth);

// What a build works out before its first thumbnail.
struct GridPlan {
    bool paged = false;       // names view: one page; classes, legal persons: every plate
    int usableWidth = 0;      // lgu
    int columns = 1;          // nCol
    int rows = 0;             // nLig before placement
    int start = 0;            // first plate index shown
    int end = 0;              // one past the last plate index shown (never below start)
    int firstPlate = 0;       // shown in the detail panel at the end (when count() > 0)
    bool nextEnabled = false; // bt2Suiv (names only): the page's end index is 2 or more
    int scrollHeight = 10;    // before placement: rows x 140 + 10

    int count() const { return end - start; }
};

// Names view: page `page` (from 1; below 1 counts as 1) of `plateCount`
// plates, `linesPerPage` rows of `columns` cells a page (cb2ligne). A page
// past the last one is empty; the next button still follows the end index.
GridPlan planNamesGrid(int scrollBoxWidth, int linesPerPage, int page, int plateCount);
// Classes and legal-persons views: every plate, as many rows as they need.
GridPlan planAllPlatesGrid(int scrollBoxWidth, int plateCount);

// Where one thumbnail goes.
struct ThumbnailPlace {
    int plate = 0; // index in the plate lists (the thumbnail's tag)
    int cell = 0;  // cell number: the name is "tbi" + cell
    int row = 0;
    int column = 0;
    bool wide = false;
    QRect rect; // top-left 5 px inside the cell; the picture's size, or the empty size
};

// Places the plates of a plan one after the other, each as soon as its
// picture's width is known (the place of a plate depends on the widths of
// the plates before it). A thumbnail without picture passes width 0: narrow.
class GridPlacer {
public:
    explicit GridPlacer(const GridPlan &plan);

    // Places the next plate (plan.start, then plan.start + 1, ...). Placing
    // more than plan.count() plates is a programming error (asserted).
    ThumbnailPlace place(int pictureWidth, int pictureHeight);

    int placedCount() const { return m_placed; }
    bool done() const { return m_placed >= m_plan.count(); }
    // Cells the page counts: every plate once and every wide one once more,
    // including a wide one in the last column that took a single cell.
    int used() const { return m_plan.count() + m_wide; }
    // nLig after placement: names keep cb2ligne's value; the other views
    // grow to the cells used.
    int rows() const;
    // Scrollable height once every plate is placed.
    int scrollHeight() const;

private:
    GridPlan m_plan;
    int m_cell = 0;
    int m_placed = 0;
    int m_wide = 0;
};

// "tbi" + cell number, the thumbnail's objectName.
QString thumbnailName(int cell);

// Relative paths of a plate's two images under the content base
// (ContentBases::content + path). The folder is the code's first three
// characters.
QString thumbnailPath(const QString &plateCode);
QString fullSizePath(const QString &plateCode);

} // namespace orvanel::plates
