/*
 * Checks the plain geometry behind the plate viewer and the thumbnail grid. A ViewPlacement is a
 * scale plus the view position of the image's top-left corner. fittedPlacement, zoomedAround,
 * actualSizePlacement and clampedPan each return a new placement from the image size, the view
 * size and an earlier placement, and the zoom tests chain them by feeding each result into the
 * next call. decodeDenominator turns a display scale into a JPEG reduction, and focusTarget moves
 * keyboard focus through grid cells that may span several columns.
 */
#include "plates/viewer_geometry.h"

#include <QTest>

using namespace orvanel;

Q_DECLARE_METATYPE(orvanel::FocusMove)

namespace {

// Tolerance for comparing computed doubles, far below one image pixel at the scales used here.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// The plate of the worked figures: 2000 x 3000 in a 1600 x 900 view.
const QSizeF kPlate(2000, 3000);
const QSizeF kView(1600, 900);

} // namespace

class TestViewerGeometry : public QObject {
    Q_OBJECT
private slots:
    // The fitted scale is the smaller of the two ratios, and the image is centred along the other
    // axis. For example, 1600 / 2000 = 0.8 and 900 / 3000 = 0.3 give 0.3, so the image is 600 wide
    // and x = (1600 - 600) / 2 = 500. A small plate is enlarged, here to 3.0, rather than held at
    // 1:1.
    void fit_data() {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("tall plate, wide view") << kPlate << kView << 0.3 << QPointF(500, 0);
        QTest::newRow("wide plate") << QSizeF(3000, 2000) << kView << 0.45 << QPointF(125, 0);
        QTest::newRow("small plate enlarged")
            << QSizeF(400, 300) << kView << 3.0 << QPointF(200, 0);
        QTest::newRow("exact fit") << kView << kView << 1.0 << QPointF(0, 0);
        QTest::newRow("empty view keeps 1:1") << kPlate << QSizeF(0, 0) << 1.0 << QPointF(0, 0);
    }
    void fit() {
        QFETCH(QSizeF, image);
        QFETCH(QSizeF, view);
        QFETCH(double, scale);
        QFETCH(QPointF, origin);
        const ViewPlacement p = fittedPlacement(image, view);
        QVERIFY2(near(p.scale, scale), qPrintable(QString::number(p.scale)));
        // With an empty view only the scale of 1 is fixed; the origin is left unchecked.
        if (!view.isEmpty()) {
            QVERIFY(near(p.origin.x(), origin.x()));
            QVERIFY(near(p.origin.y(), origin.y()));
        }
    }

    // The image point under the pointer is kept in place where it can be. At the centre it is (800
    // - 500) / 0.3 = 1000 and 450 / 0.3 = 1500, so at 0.375 the origin becomes (800 - 375, 450 -
    // 562.5). The scale stays between the fitted scale and 8, and the origin is then clamped as in
    // panLimits. That is why a plate narrower than the view ends up centred across, at x = 425.
    void zoomAround_data() {
        QTest::addColumn<double>("startScale");
        QTest::addColumn<QPointF>("startOrigin");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("origin");
        // From the fitted plate (0.3 at (500, 0)).
        QTest::newRow("in at the centre")
            << 0.3 << QPointF(500, 0) << 1.25 << QPointF(800, 450) << 0.375 << QPointF(425, -112.5);
        QTest::newRow("in at the top-left corner: x still centred")
            << 0.3 << QPointF(500, 0) << 1.25 << QPointF(500, 0) << 0.375 << QPointF(425, 0);
        QTest::newRow("out past the fit stops at the fit")
            << 0.3 << QPointF(500, 0) << 0.5 << QPointF(800, 450) << 0.3 << QPointF(500, 0);
        // 100 x 0.3 = 30 is capped at 8, and image point (1000, 1500) stays under the pointer: 800
        // - 8 x 1000 = -7200.
        QTest::newRow("far in stops at 8") << 0.3 << QPointF(500, 0) << 100.0 << QPointF(800, 450)
                                           << 8.0 << QPointF(-7200, -11550);
        QTest::newRow("in from 1:1 off-centre")
            << 1.0 << QPointF(-200, -1050) << 1.25 << QPointF(100, 100) << 1.25
            << QPointF(-275, -1337.5);
        // At 0.8 the plate is 2400 high, so y can go no lower than 900 - 2400 = -1500, not the
        // -1680 that keeping the pointer's image point would need. At 1600 wide it fills the view,
        // so x is 0.
        QTest::newRow("out from 1:1 near the bottom edge, pan clamped")
            << 1.0 << QPointF(-400, -2100) << 0.8 << QPointF(0, 0) << 0.8
            << QPointF(0, 900 - 2400.0);
    }
    void zoomAround() {
        QFETCH(double, startScale);
        QFETCH(QPointF, startOrigin);
        QFETCH(double, factor);
        QFETCH(QPointF, pointer);
        QFETCH(double, scale);
        QFETCH(QPointF, origin);
        const ViewPlacement p =
            zoomedAround(kPlate, kView, {startScale, startOrigin}, factor, pointer);
        QVERIFY2(near(p.scale, scale), qPrintable(QString::number(p.scale)));
        QVERIFY2(near(p.origin.x(), origin.x()) && near(p.origin.y(), origin.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(p.origin.x()).arg(p.origin.y())));
    }

    void zoomStepsKeepThePointUnderThePointer() {
        // Nine wheel notches in from 1:1, where the plate overflows the view both ways:
        // zooming in never meets a pan limit, so the image point under the pointer stays put.
        ViewPlacement p =
            actualSizePlacement(kPlate, kView, fittedPlacement(kPlate, kView), QPointF(800, 450));
        const QPointF pointer(700, 300);
        const QPointF imagePoint = (pointer - p.origin) / p.scale;
        for (int i = 0; i < 9; ++i) {
            p = zoomedAround(kPlate, kView, p, kZoomStep, pointer);
            const QPointF under = (pointer - p.origin) / p.scale;
            QVERIFY2(near(under.x(), imagePoint.x()) && near(under.y(), imagePoint.y()),
                     qPrintable(QStringLiteral("step %1").arg(i)));
        }
        // The nine steps compound exactly: each one multiplies the scale by kZoomStep with nothing
        // lost between them.
        QVERIFY(near(p.scale, std::pow(kZoomStep, 9)));
    }

    void actualSizeAtTheCentre() {
        const ViewPlacement p =
            actualSizePlacement(kPlate, kView, fittedPlacement(kPlate, kView), QPointF(800, 450));
        QCOMPARE(p.scale, 1.0);
        // At 1:1 the pointer's image point (1000, 1500) stays under (800, 450), which gives the
        // origin (800 - 1000, 450 - 1500).
        QVERIFY(near(p.origin.x(), -200) && near(p.origin.y(), -1050));
    }

    // At 1:1 the 2000 x 3000 plate can move with x in [1600 - 2000, 0] = [-400, 0] and y in [900 -
    // 3000, 0] = [-2100, 0], so no margin shows past an edge. An axis shorter than the view is
    // centred instead: at 0.5 the plate is 1000 wide, so x = (1600 - 1000) / 2 = 300.
    void panLimits_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("asked");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("no margin at the top-left") << 1.0 << QPointF(100, 50) << QPointF(0, 0);
        QTest::newRow("no margin at the bottom-right")
            << 1.0 << QPointF(-1000, -3000) << QPointF(-400, -2100);
        QTest::newRow("inside the limits") << 1.0 << QPointF(-200, -1000) << QPointF(-200, -1000);
        QTest::newRow("fitted plate cannot move") << 0.3 << QPointF(0, -40) << QPointF(500, 0);
        QTest::newRow("narrower than the view: centred across, free down")
            << 0.5 << QPointF(-50, -100) << QPointF(300, -100);
    }
    void panLimits() {
        QFETCH(double, scale);
        QFETCH(QPointF, asked);
        QFETCH(QPointF, origin);
        const ViewPlacement p = clampedPan(kPlate, kView, {scale, asked});
        QCOMPARE(p.scale, scale);
        QVERIFY2(near(p.origin.x(), origin.x()) && near(p.origin.y(), origin.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(p.origin.x()).arg(p.origin.y())));
    }

    // The denominator is the largest of 8, 4 and 2 whose reduction 1/d is still at least the
    // display scale, or else 1, so the decoded image is never smaller than it is shown. For
    // example, 0.3 is over 1/4, so it takes 2.
    void denominator_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("denominator");
        QTest::newRow("tiny") << 0.05 << 8;
        QTest::newRow("exactly 1/8") << 0.125 << 8;
        QTest::newRow("just over 1/8") << 0.13 << 4;
        QTest::newRow("exactly 1/4") << 0.25 << 4;
        QTest::newRow("fitted 2000x3000 in 1600x900") << 0.3 << 2;
        QTest::newRow("exactly 1/2") << 0.5 << 2;
        QTest::newRow("just over 1/2") << 0.51 << 1;
        QTest::newRow("1:1") << 1.0 << 1;
        QTest::newRow("zoomed past the size") << 3.0 << 1;
    }
    void denominator() {
        QFETCH(double, scale);
        QFETCH(int, denominator);
        QCOMPARE(decodeDenominator(scale), denominator);
    }

    void focus_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<FocusMove>("move");
        QTest::addColumn<int>("to");
        // Four columns. Row 0: 0, 1 (wide, columns 1-2), 2. Row 1: 3, 4, 5, 6 (wide in the
        // last column, one cell). Row 2: 7 (wide, columns 0-1), 8.
        QTest::newRow("right") << 0 << FocusMove::Right << 1;
        QTest::newRow("left at the first stays") << 0 << FocusMove::Left << 0;
        QTest::newRow("right at the last stays") << 8 << FocusMove::Right << 8;
        QTest::newRow("left wraps to the row above") << 3 << FocusMove::Left << 2;
        // Down from a wide cell starts from its first column, column 1, and so lands on cell 4
        // rather than 5.
        QTest::newRow("down from a wide one") << 1 << FocusMove::Down << 4;
        QTest::newRow("up onto a wide one, second column") << 5 << FocusMove::Up << 1;
        QTest::newRow("up onto a wide one, first column") << 4 << FocusMove::Up << 1;
        QTest::newRow("down from the last column") << 2 << FocusMove::Down << 6;
        // Row 2 ends at column 2, so moving down from column 3 lands on that row's last cell, 8.
        QTest::newRow("down into a shorter row") << 6 << FocusMove::Down << 8;
        QTest::newRow("down onto a wide one") << 4 << FocusMove::Down << 7;
        QTest::newRow("down at the last row stays") << 7 << FocusMove::Down << 7;
        QTest::newRow("up at the first row stays") << 0 << FocusMove::Up << 0;
        QTest::newRow("home") << 5 << FocusMove::Home << 0;
        QTest::newRow("end") << 0 << FocusMove::End << 8;
        // -1 means no cell has focus yet, and a move then picks cell 0.
        QTest::newRow("no focus yet goes to the first") << -1 << FocusMove::Down << 0;
    }
    void focus() {
        QFETCH(int, from);
        QFETCH(FocusMove, move);
        QFETCH(int, to);
        // Each cell is given as its first slot and its width in slots, so slot / 4 is the row and
        // slot % 4 the column; for example, cell 8 at slot 10 sits in row 2, column 2.
        const std::vector<GridCell> cells{{0, 1}, {1, 2}, {3, 1}, {4, 1}, {5, 1},
                                          {6, 1}, {7, 1}, {8, 2}, {10, 1}};
        QCOMPARE(focusTarget(cells, 4, from, move), to);
    }

    void focusKeys() {
        // focusMoveForKey returns an empty value for keys it does not map, and the last check
        // tests it through its bool conversion.
        QCOMPARE(focusMoveForKey(Qt::Key_Left), FocusMove::Left);
        QCOMPARE(focusMoveForKey(Qt::Key_Down), FocusMove::Down);
        QCOMPARE(focusMoveForKey(Qt::Key_End), FocusMove::End);
        QVERIFY(!focusMoveForKey(Qt::Key_Return)); // Enter belongs to the thumbnail
    }

    // An empty grid has no target and returns -1, even from a start of 0.
    void focusInAnEmptyGrid() { QCOMPARE(focusTarget({}, 4, 0, FocusMove::Right), -1); }
};

QTEST_APPLESS_MAIN(TestViewerGeometry)
#include "tst_viewer_geometry.moc"
