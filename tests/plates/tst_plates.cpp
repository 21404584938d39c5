#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace orvanel;

class TestPlates : public QObject {
    Q_OBJECT
private slots:
    void detailOwnsItsWidgets() {
        PlateDetail detail;
        detail.resize(1204, 200);
        detail.show(); // resizes reach hidden widgets only when shown
        QCOMPARE(detail.objectName(), u"pnDescr"_qs);
        QCOMPARE(detail.im06->objectName(), u"im06"_qs);
        QCOMPARE(detail.imminiat->objectName(), u"imminiat"_qs);
        QCOMPARE(detail.imlivre->objectName(), u"imlivre"_qs);
        QCOMPARE(detail.nomDet->objectName(), u"nomDet"_qs);
        QCOMPARE(detail.findChild<QPlainTextEdit *>("nomDet"), detail.nomDet);
        QVERIFY(detail.nomDet->isReadOnly());
        QCOMPARE(detail.nomDet->geometry(), QRect(912, 12, 275, 133));
        QCOMPARE(detail.palette().color(QPalette::Window), QColor(205, 205, 205));
        // The description stretches with the window.
        detail.resize(1404, 200);
        QCOMPARE(detail.nomDet->geometry(), QRect(912, 12, 475, 133));
        QCOMPARE(detail.imminiat->pos(), QPoint(6, 4));
        QCOMPARE(detail.imlivre->pos(), QPoint(228, 4));
    }

    void gridIsAWhiteScrollBox() {
        PlateGrid grid;
        QCOMPARE(grid.objectName(), u"scbOUVE"_qs);
        QCOMPARE(grid.palette().color(QPalette::Base), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPlates)
#include "tst_plates.moc"
