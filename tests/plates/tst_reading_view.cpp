// The reading view's arithmetic and pixels: the view carried from one plate
// to another of another size, quarter turns, the ink table, and what a pane
// draws, on small pictures checked pixel by pixel.
#include "plates/reading_view.h"

#include <QTest>

using namespace orvanel;

Q_DECLARE_METATYPE(orvanel::Ink)

namespace {

bool near(double a, double b, double tolerance = 1e-9) {
    return std::abs(a - b) <= tolerance;
}

// The plate point (in plate pixels) at the centre of the view.
QPointF pointAtCentre(QSizeF view, const ViewPlacement &p) {
    return (QPointF(view.width() / 2, view.height() / 2) - p.origin) / p.scale;
}

// Six cells of distinct colours, 2 wide and 3 tall:
//   A B
//   C D
//   E F
const QList<QColor> kCellColours{QColor(220, 30, 30),  QColor(30, 200, 30),  QColor(30, 30, 220),
                                 QColor(220, 220, 30), QColor(30, 220, 220), QColor(220, 30, 220)};

QImage sixCells() {
    QImage image(2, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixelColor(x, y, kCellColours[y * 2 + x]);
    return image;
}

// The letters of the cells as a view shows them, row by row, one pixel
// sampled at each cell's centre (cells of `cell` view pixels): the nearest of
// the six colours, '?' when none is near (smoothing mixes a little of the
// neighbours in).
QString lettersShown(const QImage &frame, int columns, int rows, int cell) {
    QString out;
    for (int y = 0; y < rows; ++y) {
        if (y)
            out += u'/';
        for (int x = 0; x < columns; ++x) {
            const QColor c = frame.pixelColor(x * cell + cell / 2, y * cell + cell / 2);
            int best = -1, bestDistance = 40;
            for (int i = 0; i < kCellColours.size(); ++i) {
                const QColor &k = kCellColours[i];
                const int d = std::abs(k.red() - c.red()) + std::abs(k.green() - c.green()) +
                              std::abs(k.blue() - c.blue());
                if (d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            out += best < 0 ? QChar(u'?') : QChar(char16_t(u'A' + best));
        }
    }
    return out;
}

} // namespace

class TestReadingView : public QObject {
    Q_OBJECT
private slots:
    // A view taken from one plate and shown on another: the same zoom as a
    // multiple of each one's fitted scale, the same fraction of the page at
    // the centre, unless the other plate's bounds or edges hold it back.
    void keptViewAcrossSizes_data() {
        QTest::addColumn<QSizeF>("from");
        QTest::addColumn<QSizeF>("to");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("expectedZoom");
        QTest::addColumn<QPointF>("expectedCentre");
        const QSizeF portrait(2400, 3600), smaller(1200, 1800), landscape(3600, 2400);
        QTest::newRow("fitted stays fitted")
            << portrait << landscape << 1.0 << QPointF(0.5, 0.5) << 1.0 << QPointF(0.5, 0.5);
        QTest::newRow("same page, half the pixels")
            << portrait << smaller << 3.0 << QPointF(0.5, 0.4) << 3.0 << QPointF(0.5, 0.4);
        QTest::newRow("portrait to landscape")
            << portrait << landscape << 2.5 << QPointF(0.45, 0.6) << 2.5 << QPointF(0.45, 0.6);
        // The landscape plate is a little shorter in view: at this height its
        // top edge would come down into the view, so it is held there.
        QTest::newRow("held at the top edge")
            << portrait << landscape << 4.0 << QPointF(0.5, 0.128) << 4.0
            << QPointF(0.5, 350.0 / (2400 * 4.0 * fitScale(landscape, QSizeF(1000, 700))));
        // 8 view pixels per plate pixel at most: a small plate cannot go as far.
        QTest::newRow("held by the zoom bound")
            << portrait << QSizeF(300, 450) << 40.0 << QPointF(0.5, 0.5)
            << 8.0 / fitScale(QSizeF(300, 450), QSizeF(1000, 700)) << QPointF(0.5, 0.5);
    }
    void keptViewAcrossSizes() {
        QFETCH(QSizeF, from);
        QFETCH(QSizeF, to);
        QFETCH(double, zoom);
        QFETCH(QPointF, centre);
        QFETCH(double, expectedZoom);
        QFETCH(QPointF, expectedCentre);
        const QSizeF view(1000, 700);
        const ViewPlacement before = placementFor(from, view, {zoom, centre});
        const RelativeView carried = relativeView(from, view, before);
        // The row's view fits the first plate as it is.
        QVERIFY(near(carried.zoom, zoom, 1e-9));
        QVERIFY(near(carried.centre.x(), centre.x(), 1e-9));
        QVERIFY(near(carried.centre.y(), centre.y(), 1e-9));

        const ViewPlacement after = placementFor(to, view, carried);
        QVERIFY2(near(after.scale, fitScale(to, view) * expectedZoom, 1e-9),
                 qPrintable(QString::number(after.scale)));
        const QPointF at = pointAtCentre(view, after);
        QVERIFY2(near(at.x() / to.width(), expectedCentre.x(), 1e-9),
                 qPrintable(QString::number(at.x() / to.width())));
        QVERIFY2(near(at.y() / to.height(), expectedCentre.y(), 1e-9),
                 qPrintable(QString::number(at.y() / to.height())));
        // Never a margin where the plate is larger than the view.
        const QSizeF shown = to * after.scale;
        if (shown.height() > view.height())
            QVERIFY(after.origin.y() <= 0 && after.origin.y() + shown.height() >= view.height());
    }

    void turnedSizesAndPoints_data() {
        QTest::addColumn<int>("turns");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("corner"); // where the plate's top-left corner goes
        QTest::newRow("none") << 0 << QSizeF(200, 300) << QPointF(0, 0);
        QTest::newRow("a quarter clockwise") << 1 << QSizeF(300, 200) << QPointF(300, 0);
        QTest::newRow("half") << 2 << QSizeF(200, 300) << QPointF(200, 300);
        QTest::newRow("three quarters") << 3 << QSizeF(300, 200) << QPointF(0, 200);
        QTest::newRow("minus one is three") << -1 << QSizeF(300, 200) << QPointF(0, 200);
        QTest::newRow("five is one") << 5 << QSizeF(300, 200) << QPointF(300, 0);
    }
    void turnedSizesAndPoints() {
        QFETCH(int, turns);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, corner);
        const QSizeF plate(200, 300);
        QCOMPARE(turnedSize(plate, turns), size);
        QCOMPARE(turnTransform(plate, turns).map(QPointF(0, 0)), corner);
        // The whole plate lands inside the turned size.
        const QRectF mapped = turnTransform(plate, turns).mapRect(QRectF(QPointF(0, 0), plate));
        QCOMPARE(mapped, QRectF(QPointF(0, 0), size));
    }

    // Turning keeps the scale and the plate point at the view's centre.
    void turningKeepsThePointAtTheCentre() {
        const QSizeF plate(2400, 3600), view(1000, 700);
        const ViewPlacement zoomed = placementFor(plate, view, {4.0, QPointF(0.4, 0.45)});
        const QPointF before = pointAtCentre(view, zoomed);
        ViewPlacement p = zoomed;
        for (int turns = 1; turns <= 4; ++turns) {
            p = turnedPlacement(plate, view, p, turns - 1, turns);
            QCOMPARE(p.scale, zoomed.scale);
            const QPointF turnedPoint = pointAtCentre(view, p);
            const QPointF platePoint = turnTransform(plate, turns).inverted().map(turnedPoint);
            QVERIFY(near(platePoint.x(), before.x(), 1e-6));
            QVERIFY(near(platePoint.y(), before.y(), 1e-6));
        }
        QCOMPARE(p.origin, zoomed.origin);
    }

    // A 2 x 3 picture of six colours drawn twenty times larger, turned.
    void turnsDrawnPixelByPixel_data() {
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as scanned") << 0 << "AB/CD/EF";
        QTest::newRow("R: a quarter clockwise") << 1 << "ECA/FDB";
        QTest::newRow("half") << 2 << "FE/DC/BA";
        QTest::newRow("Shift+R: a quarter anticlockwise") << 3 << "BDF/ACE";
    }
    void turnsDrawnPixelByPixel() {
        QFETCH(int, turns);
        QFETCH(QString, shown);
        const QSize plate(2, 3);
        const QSizeF turned = turnedSize(QSizeF(plate), turns);
        ViewPlacement placement;
        placement.scale = 20;
        const QImage frame = renderPlateView(sixCells(), plate, placement, turns,
                                             (turned * 20).toSize(), 1.0, Qt::black);
        QCOMPARE(lettersShown(frame, int(turned.width()), int(turned.height()), 20), shown);
    }

    void inkTableValues_data() {
        QTest::addColumn<Ink>("ink");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("neutral: black") << Ink{} << 0 << 0;
        QTest::newRow("neutral: mid") << Ink{} << 137 << 137;
        QTest::newRow("inverted black") << Ink{0, 0, true} << 0 << 255;
        QTest::newRow("inverted 200") << Ink{0, 0, true} << 200 << 55;
        QTest::newRow("brighter by 20") << Ink{20, 0, false} << 100 << 126; // +25.5
        QTest::newRow("brightest, clipped") << Ink{100, 0, false} << 200 << 255;
        QTest::newRow("darkest, clipped") << Ink{-100, 0, false} << 100 << 0;
        QTest::newRow("most contrast: dark goes darker") << Ink{0, 100, false} << 100 << 45;
        QTest::newRow("most contrast: light clipped") << Ink{0, 100, false} << 220 << 255;
        QTest::newRow("least contrast: black lifted") << Ink{0, -100, false} << 0 << 85;
        QTest::newRow("least contrast: white lowered") << Ink{0, -100, false} << 255 << 170;
        // Inverted first, then the contrast and brightness of what is shown.
        QTest::newRow("inverted then brighter") << Ink{20, 0, true} << 255 << 26;
    }
    void inkTableValues() {
        QFETCH(Ink, ink);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(int(inkTable(ink)[in]), out);
    }

    // The ink changes the pixels of the area given and nothing else; alpha stays.
    void inkOnPictures_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("other (converted)") << int(QImage::Format_RGB16);
    }
    void inkOnPictures() {
        QFETCH(int, format);
        QImage image(4, 3, QImage::Format(format));
        image.fill(QColor(40, 120, 200, 255));
        const Ink inverted{0, 0, true};
        applyInk(image, inverted, QRect(1, 1, 2, 1));
        QCOMPARE(image.format(), QImage::Format(format));
        const QColor changed = image.pixelColor(1, 1);
        const QColor kept = image.pixelColor(0, 1);
        if (format == QImage::Format_RGB16) { // five or six bits a channel
            QVERIFY(std::abs(changed.red() - 215) <= 8 && std::abs(changed.blue() - 55) <= 8);
        } else {
            QCOMPARE(changed, QColor(215, 135, 55));
            QCOMPARE(image.pixelColor(2, 1), QColor(215, 135, 55));
            QCOMPARE(kept, QColor(40, 120, 200));
        }
        QCOMPARE(image.pixelColor(1, 0), kept);
        QCOMPARE(image.pixelColor(3, 1), kept);
        QCOMPARE(image.pixelColor(1, 2), kept);
        // The whole picture when no area is given; a neutral ink changes nothing.
        QImage whole(2, 2, QImage::Format(format));
        whole.fill(Qt::black);
        applyInk(whole, Ink{});
        QCOMPARE(whole.pixelColor(1, 1), QColor(Qt::black));
        applyInk(whole, inverted);
        QCOMPARE(whole.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(whole.pixelColor(1, 1), QColor(Qt::white));
    }

    // At twice the density a plate shown at half its size in view pixels is
    // drawn one plate pixel to one device pixel: a checkerboard of single
    // pixels stays a checkerboard, where one density blurs it to grey.
    void sharpAtTheDevicePixelRatio() {
        QImage board(64, 64, QImage::Format_RGB888);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                board.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
        ViewPlacement half;
        half.scale = 0.5;
        const QImage sharp =
            renderPlateView(board, board.size(), half, 0, QSize(32, 32), 2.0, Qt::gray);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        for (const QPoint p : {QPoint(10, 10), QPoint(11, 10), QPoint(31, 40), QPoint(62, 63)})
            QCOMPARE(sharp.pixelColor(p), board.pixelColor(p));
        const QImage blurred =
            renderPlateView(board, board.size(), half, 0, QSize(32, 32), 1.0, Qt::gray);
        QCOMPARE(blurred.size(), QSize(32, 32));
        const QColor grey = blurred.pixelColor(10, 10);
        QVERIFY2(grey.red() > 60 && grey.red() < 200, qPrintable(grey.name()));
    }

    // What is outside the plate is the background; an empty picture draws
    // only background.
    void backgroundAroundThePlate() {
        QImage white(10, 10, QImage::Format_RGB888);
        white.fill(Qt::white);
        ViewPlacement p;
        p.scale = 1;
        p.origin = QPointF(5, 0);
        const QImage frame = renderPlateView(white, white.size(), p, 0, QSize(20, 10), 1, Qt::red);
        QCOMPARE(frame.pixelColor(2, 5), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(10, 5), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(17, 5), QColor(Qt::red));
        const QImage none = renderPlateView(QImage(), QSize(), p, 0, QSize(4, 4), 1, Qt::blue);
        QCOMPARE(none.pixelColor(2, 2), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestReadingView)
#include "tst_reading_view.moc"
