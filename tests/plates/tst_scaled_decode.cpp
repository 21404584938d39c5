/*
 * Checks how plate JPEGs are decoded at reduced scale. decodeJpegScaled takes a body and a
 * denominator and returns an image, the header's full size and an error text. decodeJpegInto
 * decodes at full size into a byte vector that the caller keeps between calls. Bodies come from
 * plateJpeg fixtures, a page with a red corner, and withHeaderSize rewrites their header
 * dimensions so that huge pictures can be tested without huge data.
 */
#include "plates/scaled_decode.h"
#include "tests/support/jpeg_fixture.h"

#include <QTest>

using namespace orvanel;
using namespace orvanel::test;

class TestScaledDecode : public QObject {
    Q_OBJECT
private slots:
    // Each reduced size is the full size divided by the denominator and rounded up: 1001 / 2 =
    // 500.5 gives 501, and 603 / 8 = 75.375 gives 76. A denominator of 3 is not one of 1, 2, 4 or
    // 8, so it decodes at full size.
    void scales_data() {
        QTest::addColumn<int>("denominator");
        QTest::addColumn<QSize>("size");
        // 1001 x 603: the reduced sizes round up.
        QTest::newRow("full") << 1 << QSize(1001, 603);
        QTest::newRow("half") << 2 << QSize(501, 302);
        QTest::newRow("quarter") << 4 << QSize(251, 151);
        QTest::newRow("eighth") << 8 << QSize(126, 76);
        QTest::newRow("unsupported 3 is full") << 3 << QSize(1001, 603);
    }
    void scales() {
        QFETCH(int, denominator);
        QFETCH(QSize, size);
        const QByteArray body = plateJpeg(1001, 603);
        // jpegSize reads only the header, so this fixes the fixture's size before the decode
        // itself is judged.
        QCOMPARE(jpegSize(body), QSize(1001, 603));
        const ScaledDecode r = decodeJpegScaled(body, denominator);
        QVERIFY2(!r.image.isNull(), qPrintable(r.error));
        QCOMPARE(r.image.size(), size);
        QCOMPARE(r.fullSize, QSize(1001, 603));
        // The red corner and the light page come out in their colours.
        const QColor corner = r.image.pixelColor(2, 2);
        QVERIFY2(corner.red() > 150 && corner.green() < 80 && corner.blue() < 80,
                 qPrintable(corner.name()));
        // Sampled at the bottom middle, at 98% of the height and away from the red corner; at full
        // size this is pixel (500, 590).
        const QColor page = r.image.pixelColor(size.width() / 2, size.height() * 98 / 100);
        QVERIFY2(page.red() > 200 && page.green() > 190 && page.blue() > 160,
                 qPrintable(page.name()));
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("an HTML error page") << QByteArray("<html><body>404</body></html>");
        QTest::newRow("JPEG start only") << QByteArray("\xFF\xD8\xFF", 3);
        // 20000 x 20000 = 400 megapixels: refused from the header, before any pixel memory.
        QTest::newRow("over 100 megapixels") << withHeaderSize(plateJpeg(64, 64), 20000, 20000);
        // 10001 x 10000 = 100,010,000 pixels, just past 100,000,000, and this must be refused too.
        QTest::newRow("just over 100 megapixels")
            << withHeaderSize(plateJpeg(64, 64), 10001, 10000);
    }
    void refused() {
        QFETCH(QByteArray, body);
        // Both the full-size decode and the 1/8 decode must refuse each body and give an error
        // text.
        for (int d : {1, 8}) {
            const ScaledDecode r = decodeJpegScaled(body, d);
            QVERIFY(r.image.isNull());
            QVERIFY(!r.error.isEmpty());
        }
        std::vector<uchar> pixels;
        QVERIFY(decodeJpegInto(body, pixels).isNull());
        QVERIFY(pixels.empty()); // nothing taken for a picture that is not there
    }

    void decodeIntoKeptPixels() {
        std::vector<uchar> pixels;
        const QImage first = decodeJpegInto(plateJpeg(300, 200), pixels);
        QCOMPARE(first.size(), QSize(300, 200));
        QCOMPARE(first.format(), QImage::Format_RGB32);
        // The image wraps the vector's own memory, not a copy: its first pixel byte is the
        // vector's first element.
        QCOMPARE(first.constBits(), pixels.data());
        // The same pixels as the plain decode: the red corner, the page.
        const QImage plain =
            decodeJpegScaled(plateJpeg(300, 200), 1).image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(first, plain);
        QCOMPARE(qAlpha(first.pixel(150, 196)), 255);
        // A smaller plate writes over the same memory; a larger one grows it.
        const uchar *kept = pixels.data();
        const QImage smaller = decodeJpegInto(plateJpeg(120, 90), pixels);
        QCOMPARE(smaller.size(), QSize(120, 90));
        QCOMPARE(smaller.constBits(), kept);
        // The vector stays at the first plate's 300 x 4 x 200 = 240,000 bytes and does not shrink
        // to 120 x 4 x 90 = 43,200.
        QCOMPARE(pixels.size(), size_t(300 * 4 * 200));
        QCOMPARE(
            smaller,
            decodeJpegScaled(plateJpeg(120, 90), 1).image.convertToFormat(QImage::Format_RGB32));
        // Each image shares the vector's memory, so it is checked before this call can write over
        // or move that memory.
        const QImage larger = decodeJpegInto(plateJpeg(400, 300), pixels);
        QCOMPARE(larger.size(), QSize(400, 300));
        QVERIFY(pixels.size() >= size_t(400 * 4 * 300));
        // Cut short: the rows that came, as the plain decode keeps them.
        const QByteArray body = plateJpeg(800, 1200);
        const QImage cut = decodeJpegInto(body.left(body.size() * 2 / 3), pixels);
        // The image keeps the header's full 800 x 1200 size even though only about two thirds of
        // the body arrived.
        QCOMPARE(cut.size(), QSize(800, 1200));
        const QColor corner = cut.pixelColor(2, 2);
        QVERIFY(corner.red() > 150 && corner.green() < 80);
    }

    void hugeHeaderIsStillMeasured() {
        const QByteArray body = withHeaderSize(plateJpeg(64, 64), 20000, 20000);
        QCOMPARE(jpegSize(body), QSize(20000, 20000));
        // A refused decode still reports the size read from the header.
        QCOMPARE(decodeJpegScaled(body, 8).fullSize, QSize(20000, 20000));
    }

    void bodyCutShortKeepsTheRowsThatCame() {
        const QByteArray body = plateJpeg(800, 1200);
        const ScaledDecode r = decodeJpegScaled(body.left(body.size() * 2 / 3), 2);
        QVERIFY2(!r.image.isNull(), qPrintable(r.error));
        // Denominator 2 halves 800 x 1200 to 400 x 600, and the cut body still gives an image, not
        // an error.
        QCOMPARE(r.image.size(), QSize(400, 600));
        const QColor corner = r.image.pixelColor(2, 2);
        QVERIFY(corner.red() > 150 && corner.green() < 80);
    }
};

QTEST_APPLESS_MAIN(TestScaledDecode)
#include "tst_scaled_decode.moc"
