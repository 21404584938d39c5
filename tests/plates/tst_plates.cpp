/*
 * Checks the plate detail pane and the plate grid. The pane must build each named child once, with
 * the right widget type, a read-only description at a fixed place and a grey window colour. When
 * the pane widens, only the description grows and the two images stay where they are. The grid
 * must carry its name and a white base.
 */
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "tests/support/find_widget.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace orvanel;
using orvanel::testing::widget;

class TestPlates : public QObject {
    Q_OBJECT
private slots:
    void detailOwnsItsWidgets() {
        PlateDetail detail;
        detail.resize(1204, 200);
        detail.show(); // resizes reach hidden widgets only when shown
        QCOMPARE(detail.objectName(), u"pnDescr"_qs);
        // Each named child is there, of its kind, and only once.
        QCOMPARE(detail.findChildren<StretchedImage *>(u"im06"_qs).size(), 1);
        QCOMPARE(detail.findChildren<PlateImage *>(u"imminiat"_qs).size(), 1);
        QCOMPARE(detail.findChildren<PlateImage *>(u"imlivre"_qs).size(), 1);
        QCOMPARE(detail.findChildren<QPlainTextEdit *>(u"nomDet"_qs).size(), 1);
        QVERIFY(widget<QPlainTextEdit>(&detail, "nomDet")->isReadOnly());
        // At width 1204 the description spans x 912 to 1187, leaving 17 pixels to the right edge.
        QCOMPARE(widget<QPlainTextEdit>(&detail, "nomDet")->geometry(), QRect(912, 12, 275, 133));
        QCOMPARE(detail.palette().color(QPalette::Window), QColor(205, 205, 205));
        // The description stretches with the window.
        detail.resize(1404, 200);
        // The extra 200 pixels all go to the description's width. The right gap stays at 17 (912 +
        // 475 = 1387).
        QCOMPARE(widget<QPlainTextEdit>(&detail, "nomDet")->geometry(), QRect(912, 12, 475, 133));
        QCOMPARE(widget<PlateImage>(&detail, "imminiat")->pos(), QPoint(6, 4));
        QCOMPARE(widget<PlateImage>(&detail, "imlivre")->pos(), QPoint(228, 4));
    }

    void gridIsAWhiteScrollBox() {
        PlateGrid grid;
        QCOMPARE(grid.objectName(), u"scbOUVE"_qs);
        QCOMPARE(grid.palette().color(QPalette::Base), QColor(Qt::white));
    }
};

// Creates the application object that widgets need, then runs each private slot as a test.
QTEST_MAIN(TestPlates)
#include "tst_plates.moc"
