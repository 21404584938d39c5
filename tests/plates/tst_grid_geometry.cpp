/*
 * Tests the plate grid's geometry: how many columns a width holds, how many rows and how much
 * scroll height a page needs, and which cell and rectangle each thumbnail gets. planNamesGrid and
 * planAllPlatesGrid produce a GridPlan, and a GridPlacer built from that plan hands out places one
 * plate at a time in list order. Pictures over 150 wide take two cells, which pushes later plates
 * on by one and can add rows. The placer's results are checked against the page's start index and
 * rows. Names and server paths of thumbnails are checked at the end.
 */
#include "plates/grid_geometry.h"

#include <QTest>

using namespace orvanel::plates;

namespace {

// Widths of a page: every plate 100 wide except those listed.
QList<int> widths(int count, std::initializer_list<std::pair<int, int>> exceptions = {}) {
    QList<int> w(count, 100);
    // Exceptions are applied in order, so a repeated index keeps the last width given.
    for (const auto &[index, width] : exceptions)
        w[index] = width;
    return w;
}

// A zero width stands for a picture that failed, so it is placed with zero height too; only each
// result's cell is kept, in placing order.
QList<int> placeAll(GridPlacer &placer, const QList<int> &pictureWidths) {
    QList<int> cells;
    for (int w : pictureWidths)
        cells.append(placer.place(w, w > 0 ? 80 : 0).cell);
    return cells;
}

} // namespace

class GridGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void rowsForCells_data();
    void rowsForCells();
    void namesPage_data();
    void namesPage();
    void placement_data();
    void placement();
    void allPlatesRowsGrowWithWideThumbnails_data();
    void allPlatesRowsGrowWithWideThumbnails();
    void workedExampleRectangles();
    void failedThumbnailKeepsItsCell();
    void incrementalPlacementMatchesWholePage();
    void namesAndPaths();
};

// The rows give the usable width as width less 135, and columns as usable / 120 rounded down: 1204
// leaves 1069, and 1069 / 120 = 8.9, so 8.
void GridGeometryTest::columns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("usable");
    QTest::addColumn<int>("columns");
    QTest::newRow("1204") << 1204 << 1069 << 8;
    QTest::newRow("1920") << 1920 << 1785 << 14;
    QTest::newRow("exactly one cell") << 255 << 120 << 1;
    // 374 leaves 239, one short of the 240 that a second 120 cell needs, so it stays at one
    // column.
    QTest::newRow("just under two") << 374 << 239 << 1;
    QTest::newRow("exactly two") << 375 << 240 << 2;
    // Zero columns would leave nothing to place the thumbnails in.
    QTest::newRow("too narrow keeps one") << 200 << 65 << 1;
}

void GridGeometryTest::columns() {
    QFETCH(int, width);
    QFETCH(int, usable);
    QFETCH(int, columns);
    QCOMPARE(usableWidth(width), usable);
    QCOMPARE(columnCount(width), columns);
}

// Rows are cells / columns + 0.99 rounded down: 17 / 8 = 2.125 gives 3.115, so 3, while 24 / 8 is
// exactly 3 and stays 3.
void GridGeometryTest::rowsForCells_data() {
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("25 / 8") << 25 << 8 << 4;
    QTest::newRow("24 / 8") << 24 << 8 << 3;
    QTest::newRow("17 / 8") << 17 << 8 << 3;
    QTest::newRow("none") << 0 << 8 << 0;
    QTest::newRow("0.01 reaches a row") << 1 << 100 << 1;
    // Under 0.01 of a row, + 0.99 does not reach the next whole row.
    QTest::newRow("under 0.01 does not") << 1 << 101 << 0;
}

void GridGeometryTest::rowsForCells() {
    QFETCH(int, cells);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QCOMPARE(orvanel::plates::rowsForCells(cells, columns), rows);
}

void GridGeometryTest::namesPage_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("height");
    // A page holds columns × lines plates, 8 × 3 = 24, so page 2 of 30 runs from 24 to 30; height
    // is lines × 140 + 10, 430 for 3 lines and 570 for 4.
    QTest::newRow("page 1 of 30") << 1204 << 3 << 1 << 30 << 0 << 24 << true << 430;
    QTest::newRow("page 2 of 30") << 1204 << 3 << 2 << 30 << 24 << 30 << true << 430;
    // Past the last page: empty, and the next button still follows the end index.
    QTest::newRow("page 3 of 30") << 1204 << 3 << 3 << 30 << 30 << 30 << true << 430;
    QTest::newRow("4 lines") << 1204 << 4 << 2 << 100 << 32 << 64 << true << 570;
    QTest::newRow("empty list") << 1204 << 3 << 1 << 0 << 0 << 0 << false << 430;
    QTest::newRow("one plate") << 1204 << 3 << 1 << 1 << 0 << 1 << false << 430;
    QTest::newRow("two plates") << 1204 << 3 << 1 << 2 << 0 << 2 << true << 430;
    QTest::newRow("page 0 counts as 1") << 1204 << 3 << 0 << 30 << 0 << 24 << true << 430;
    // 1920 gives 14 columns, 14 × 20 = 280 plates a page, and 20 × 140 + 10 = 2810.
    QTest::newRow("1920, 20 lines") << 1920 << 20 << 1 << 1000 << 0 << 280 << true << 2810;
}

void GridGeometryTest::namesPage() {
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(int, page);
    QFETCH(int, count);
    const GridPlan plan = planNamesGrid(width, lines, page, count);
    QTEST(plan.start, "start");
    QTEST(plan.end, "end");
    QTEST(plan.nextEnabled, "next");
    QTEST(plan.scrollHeight, "height");
    // A names page starts its plates at its start index and keeps the lines asked for as its rows,
    // whatever the count.
    QCOMPARE(plan.firstPlate, plan.start);
    QCOMPARE(plan.rows, lines);
}

void GridGeometryTest::placement_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("pictureWidths");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("height");

    // Used counts the cells taken, and a wide plate adds one; when a wide plate is placed, the
    // height follows rows for the used cells × 140 + 10.
    QTest::newRow("all narrow") << 8 << widths(24)
                                << QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}
                                << 24 << 430;
    // The fourth plate wide: the 24th ends in cell 24, a fourth row.
    QTest::newRow("worked example")
        << 8 << widths(24, {{3, 200}}) << QList<int>{0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}
        << 25 << 570;
    QTest::newRow("150 is narrow")
        << 8 << widths(24, {{3, 150}}) << QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}
        << 24 << 430;
    // On a short page the height then follows the cells used, below the
    // page's own rows.
    QTest::newRow("151 is wide") << 8 << widths(5, {{3, 151}}) << QList<int>{0, 1, 2, 3, 5} << 6
                                 << 150;
    // Last column: one cell, the next plate starts the next row, used still
    // counts two.
    QTest::newRow("wide in last column")
        << 8 << widths(24, {{7, 300}}) << QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}
        << 25 << 570;
    // Plate 6, in column 6, takes cells 6 and 7, so ten plates use 11 cells; rows(11, 8) = 2 gives
    // 290.
    QTest::newRow("wide before last column")
        << 8 << widths(10, {{6, 200}}) << QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10} << 11 << 290;
    QTest::newRow("two wide in a row")
        << 4 << widths(5, {{0, 200}, {1, 200}}) << QList<int>{0, 2, 4, 5, 6} << 7 << 290;
    // With one column every plate sits in the last column, so each takes one cell but counts two:
    // 6 used, 6 rows, 6 × 140 + 10 = 850.
    QTest::newRow("one column, all wide")
        << 1 << widths(3, {{0, 200}, {1, 200}, {2, 200}}) << QList<int>{0, 1, 2} << 6 << 850;
    // With no wide plate the height stays the plan's 430, although five cells alone would make one
    // row.
    QTest::newRow("failed thumbnail is narrow")
        << 8 << widths(5, {{2, 0}}) << QList<int>{0, 1, 2, 3, 4} << 5 << 430;
}

void GridGeometryTest::placement() {
    QFETCH(int, columns);
    QFETCH(QList<int>, pictureWidths);
    // A names page of 3 lines over a scroll box of that many columns.
    const GridPlan plan =
        planNamesGrid(columns * kCellWidth + kWidthMargin, 3, 1, int(pictureWidths.size()));
    // Columns × cell width + margin gives back exactly that many columns, so each row of data runs
    // with its own column count.
    QCOMPARE(plan.columns, columns);
    GridPlacer placer(plan);
    QTEST(placeAll(placer, pictureWidths), "cells");
    // done() holds once every plate the plan counts has been placed.
    QVERIFY(placer.done());
    QTEST(placer.used(), "used");
    QTEST(placer.scrollHeight(), "height");
    QCOMPARE(placer.rows(), 3); // names keep cb2ligne's value
}

void GridGeometryTest::allPlatesRowsGrowWithWideThumbnails_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("wideAt"); // -1: none
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("heightBefore");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("heightAfter");
    QTest::newRow("17 narrow") << 17 << -1 << 3 << 430 << 3 << 430;
    // 16 plates fill 2 rows, 290 high; the wide one counts two cells even in the last column, so
    // 17 cells make 3 rows and 430.
    QTest::newRow("16, one wide in last column") << 16 << 7 << 2 << 290 << 3 << 430;
    QTest::newRow("16, one wide") << 16 << 2 << 2 << 290 << 3 << 430;
    // No plates: zero rows, and only the 10 of margin remains as height.
    QTest::newRow("none") << 0 << -1 << 0 << 10 << 0 << 10;
}

void GridGeometryTest::allPlatesRowsGrowWithWideThumbnails() {
    QFETCH(int, count);
    QFETCH(int, wideAt);
    const GridPlan plan = planAllPlatesGrid(1204, count);
    QCOMPARE(plan.columns, 8);
    QCOMPARE(plan.start, 0);
    QCOMPARE(plan.end, count);
    QCOMPARE(plan.firstPlate, 0);
    QVERIFY(!plan.nextEnabled);
    QTEST(plan.rows, "rowsBefore");
    QTEST(plan.scrollHeight, "heightBefore");
    GridPlacer placer(plan);
    for (int i = 0; i < count; ++i)
        placer.place(i == wideAt ? 200 : 100, 80);
    QTEST(placer.rows(), "rowsAfter");
    QTEST(placer.scrollHeight(), "heightAfter");
}

void GridGeometryTest::workedExampleRectangles() {
    const GridPlan plan = planNamesGrid(1204, 3, 1, 30);
    GridPlacer placer(plan);
    QList<ThumbnailPlace> places;
    // Each rect takes the picture's size at column × 120 + 5 and row × 140 + 5: plate 3 sits at
    // 365, and plate 4, after the wide one, lands in cell 5 at 605.
    for (int i = 0; i < plan.count(); ++i)
        places.append(placer.place(i == 3 ? 200 : 100, 90));
    QCOMPARE(places[0].rect, QRect(5, 5, 100, 90));
    QCOMPARE(places[3].rect, QRect(365, 5, 200, 90));
    QVERIFY(places[3].wide);
    QCOMPARE(places[4].rect, QRect(605, 5, 100, 90));
    QCOMPARE(places[7].rect, QRect(5, 145, 100, 90)); // cell 8: second row
    // The wide plate pushes plate 23 into cell 24, which is row 3, column 0, with y = 3 × 140 + 5
    // = 425.
    QCOMPARE(places[23].cell, 24);
    QCOMPARE(places[23].row, 3);
    QCOMPARE(places[23].column, 0);
    QCOMPARE(places[23].rect.topLeft(), QPoint(5, 425));
    // Plate numbers follow placing order from the plan's start, 0 on page 1, whatever cells a wide
    // plate skips.
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places[i].plate, i);
}

void GridGeometryTest::failedThumbnailKeepsItsCell() {
    // Page 2 of 30: plates 24 to 29, the third without picture.
    const GridPlan plan = planNamesGrid(1204, 3, 2, 30);
    GridPlacer placer(plan);
    placer.place(100, 80);
    placer.place(100, 80);
    // Page 2 numbers its plates from start 24, so the third placed is 26, in cell 2 at x = 2 × 120
    // + 5 = 245; a failed picture gets the empty thumbnail's size and is never wide.
    const ThumbnailPlace failed = placer.place(0, 0);
    const ThumbnailPlace next = placer.place(100, 80);
    QCOMPARE(failed.plate, 26);
    QCOMPARE(failed.cell, 2);
    QVERIFY(!failed.wide);
    QCOMPARE(failed.rect, QRect(245, 5, kEmptyThumbnailWidth, kEmptyThumbnailHeight));
    QVERIFY(failed.rect.right() < next.rect.left()); // stays inside its cell
    QCOMPARE(next.plate, 27);
    QCOMPARE(next.cell, 3);
}

void GridGeometryTest::incrementalPlacementMatchesWholePage() {
    // Placing plates one by one, as their pictures arrive, gives the same
    // cells as placing the page at once: the placer keeps nothing else.
    const QList<int> w = widths(24, {{1, 200}, {7, 160}, {15, 151}, {20, 0}});
    const GridPlan plan = planNamesGrid(1204, 3, 1, 24);
    GridPlacer whole(plan);
    const QList<int> all = placeAll(whole, w);
    GridPlacer step(plan);
    for (int i = 0; i < w.size(); ++i) {
        // Before each call, the placed count must equal the number of plates already given to
        // place().
        QCOMPARE(step.placedCount(), i);
        QCOMPARE(step.place(w[i], 80).cell, all[i]);
    }
    QCOMPARE(step.used(), whole.used());
    QCOMPARE(step.used(), 27);
    QCOMPARE(step.scrollHeight(), 570);
}

void GridGeometryTest::namesAndPaths() {
    QCOMPARE(thumbnailName(0), QStringLiteral("tbi0"));
    QCOMPARE(thumbnailName(24), QStringLiteral("tbi24"));
    // The folder under jpgmod or jpgorig is the code's first three characters; thumbnail and
    // full-size paths differ only in that folder.
    QCOMPARE(thumbnailPath(QStringLiteral("A0300000012")),
             QStringLiteral("integral/quorvel/jpgmod/A03/A0300000012.jpg"));
    QCOMPARE(fullSizePath(QStringLiteral("A0300000012")),
             QStringLiteral("integral/quorvel/jpgorig/A03/A0300000012.jpg"));
}

// The test runs with a core application only, with no GUI.
QTEST_GUILESS_MAIN(GridGeometryTest)
#include "tst_grid_geometry.moc"
