// The plate grid's downloads through a real PlateGrid build against the
// in-process server: a stalled thumbnail does not hold the rest of the grid
// past the fetch limits, and the image cache keeps to its bound while pages
// larger than it are built and rebuilt.
#include "content/fetch.h"
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "tests/support/find_widget.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/jpeg_fixture.h"
#include "tests/support/test_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <set>

using namespace orvanel;
using orvanel::testing::TestServer;
using orvanel::testing::widget;

namespace {

constexpr int kPlates = 48; // two names pages of 24 (8 columns, "3" lines)
const QString kBase = QStringLiteral("http://u:pw12ab34@%1/");

QString codeOf(int i) {
    return QStringLiteral("A01") + QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}
QString thumbPath(int i) {
    return QLatin1Char('/') + plates::thumbnailPath(codeOf(i));
}
QString fullPath(int i) {
    return QLatin1Char('/') + plates::fullSizePath(codeOf(i));
}
// Narrow thumbnails of a few sizes, so that every body differs.
QSize thumbSize(int i) {
    return QSize(100 + i % 11, 118 + i % 12);
}

const zNrrn kRegisters = {
    {QStringLiteral("R01"), QStringLiteral("A01"), QStringLiteral("Registre de Rennes")}};

PlateRows plateRows() {
    PlateRows rows;
    for (int i = 0; i < kPlates; ++i)
        rows.append(codeOf(i), QStringLiteral("Nom %1").arg(i),
                    i % 2 ? QString() : QStringLiteral("qualité %1").arg(i));
    return rows;
}

QByteArray thumbBody(int i) {
    return test::encodeJpeg(test::platePicture(thumbSize(i).width(), thumbSize(i).height()));
}

// Serves every plate; the thumbnails of `faulty` with that fault.
void serve(TestServer &server, const std::set<int> &faulty = {},
           TestServer::Fault fault = TestServer::Fault::None) {
    for (int i = 0; i < kPlates; ++i) {
        server.setFile(thumbPath(i), thumbBody(i), 200, "image/jpeg",
                       faulty.count(i) ? fault : TestServer::Fault::None);
        server.setFile(fullPath(i), test::plateJpeg(300 + i, 200), 200, "image/jpeg");
    }
}

struct Screen : test::GridScreen {
    Screen(const TestServer &server, const ConcurrentFetchLimits &limits, qint64 cacheBytes)
        : GridScreen(kBase.arg(server.hostPort()), limits, cacheBytes) {}
    void showPage(const PlateRows &rows, int page) {
        grid->N2_Affichage(rows, page, 3, kRegisters);
    }
    Thumbnail *thumbOfTag(int tag) const {
        for (Thumbnail *t : grid->thumbnails())
            if (t->tag() == tag)
                return t;
        return nullptr;
    }
};

} // namespace

class TestPlateGridDownloads : public QObject {
    Q_OBJECT
private slots:
    void stalledThumbnailDoesNotHoldTheGrid_data();
    void stalledThumbnailDoesNotHoldTheGrid();
    void cacheBoundHoldsThroughTheGrid();
    void clickFailureIsSignalled();
};

void TestPlateGridDownloads::stalledThumbnailDoesNotHoldTheGrid_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<long>("totalMs");
    QTest::addColumn<long>("lowSpeedSeconds");
    QTest::addColumn<qint64>("builtBeforeMs");
    QTest::addColumn<bool>("rowsKept");
    // Two stalled thumbnails at once: the build takes one deadline, not two.
    QTest::newRow("no answer, total deadline")
        << int(TestServer::Fault::Silent) << 1000L << 30L << qint64(1900) << false;
    // Half the body came: the rows that arrived are shown, as for any body cut short.
    QTest::newRow("stalled body, total deadline")
        << int(TestServer::Fault::Stall) << 1000L << 30L << qint64(1900) << true;
    // The image deadline of the program, the low-speed rule ends it first.
    QTest::newRow("stalled body, low speed")
        << int(TestServer::Fault::Stall) << long(kImageFetchDeadline.count()) << 1L << qint64(15000)
        << true;
}

void TestPlateGridDownloads::stalledThumbnailDoesNotHoldTheGrid() {
    QFETCH(int, fault);
    QFETCH(long, totalMs);
    QFETCH(long, lowSpeedSeconds);
    QFETCH(qint64, builtBeforeMs);
    QFETCH(bool, rowsKept);
    const std::set<int> stalled = {3, 10};
    TestServer server;
    serve(server, stalled, TestServer::Fault(fault));
    ConcurrentFetchLimits limits;
    limits.totalTimeoutMs = totalMs;
    limits.lowSpeedSeconds = lowSpeedSeconds;
    Screen screen(server, limits, ImageCache::kDefaultCapacity);
    const PlateRows rows = plateRows();

    QElapsedTimer clock;
    clock.start();
    screen.showPage(rows, 1);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < builtBeforeMs, qPrintable(QString::number(elapsed)));
    if (lowSpeedSeconds > 1) // the stalls really held their transfers until the deadline
        QVERIFY2(elapsed >= totalMs - 100, qPrintable(QString::number(elapsed)));

    // The grid is complete and usable, the stalled cells in their places.
    PlateGrid *grid = screen.grid;
    QVERIFY(grid->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(int(grid->thumbnails().size()), 24);
    for (int i = 0; i < 24; ++i) {
        const Thumbnail *t = grid->thumbnails()[i];
        QCOMPARE(t->tag(), i);
        QCOMPARE(t->objectName(), plates::thumbnailName(i));
        QCOMPARE(t->pos(), QPoint(i % 8 * 120 + 5, i / 8 * 140 + 5));
        QCOMPARE(t->toolTip(), namesPlateDescription(rows, i, kRegisters));
        QVERIFY(t->isVisible());
        if (!stalled.count(i)) {
            QVERIFY2(t->hasPicture(), qPrintable(t->objectName()));
            QCOMPARE(t->size(), thumbSize(i));
        } else if (rowsKept) {
            QVERIFY(t->hasPicture());
            QCOMPARE(t->size(), thumbSize(i)); // the header came, and the first rows
        } else {
            QVERIFY(!t->hasPicture());
            QCOMPARE(t->size(), QSize(plates::kEmptyThumbnailWidth, plates::kEmptyThumbnailHeight));
        }
    }
    QCOMPARE(widget<QPlainTextEdit>(screen.detail, "nomDet")->toPlainText(),
             namesPlateDescription(rows, 0, kRegisters));
    QCOMPARE(widget<PlateImage>(screen.detail, "imlivre")->pictureSize(), QSize(300, 200));
    // What did not come whole is not kept: a later build asks again.
    for (const int i : stalled)
        QVERIFY(!screen.images.isCached(kBase.arg(server.hostPort()) + thumbPath(i).mid(1)));

    // A click on a stalled cell shows its plate, without a failure.
    Thumbnail *t = screen.thumbOfTag(3);
    QSignalSpy failures(screen.showcase, &PlateShowcase::failed);
    QTest::mouseClick(t, Qt::LeftButton);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0).value(0).toString()));
    QCOMPARE(widget<QPlainTextEdit>(screen.detail, "nomDet")->toPlainText(),
             namesPlateDescription(rows, 3, kRegisters));
    QCOMPARE(widget<PlateImage>(screen.detail, "imminiat")->pictureSize(),
             rowsKept ? thumbSize(3) : QSize(0, 0));
    QCOMPARE(widget<PlateImage>(screen.detail, "imlivre")->pictureSize(), QSize(303, 200));
}

void TestPlateGridDownloads::cacheBoundHoldsThroughTheGrid() {
    TestServer server;
    serve(server);
    const PlateRows rows = plateRows();
    qint64 pageBytes = 0;
    for (int i = 0; i < 24; ++i)
        pageBytes += thumbBody(i).size();
    // Half a page of thumbnails: every build overruns it.
    const qint64 bound = pageBytes / 2;
    Screen screen(server, ConcurrentFetchLimits(), bound);
    PlateGrid *grid = screen.grid;
    const PlateImages &images = screen.images;
    QCOMPARE(images.cacheCapacity(), bound);

    screen.showPage(rows, 1);
    const QList<test::ShownCell> page1 = test::cellsOf(grid);
    const int height1 = grid->content()->height();
    QCOMPARE(int(page1.size()), 24);
    QVERIFY(std::all_of(page1.begin(), page1.end(),
                        [](const test::ShownCell &c) { return c.picture; }));
    QVERIFY(images.cachedBytes() <= bound);
    QVERIFY(images.cachedCount() > 0);

    screen.showPage(rows, 2);
    QCOMPARE(int(grid->thumbnails().size()), 24);
    QCOMPARE(grid->thumbnails().front()->tag(), 24);
    QVERIFY(images.cachedBytes() <= bound);

    // Page 1 again: the same grid, what the cache let go asked again.
    server.clearLog();
    screen.showPage(rows, 1);
    QCOMPARE(test::cellsOf(grid), page1);
    QCOMPARE(grid->content()->height(), height1);
    QVERIFY(images.cachedBytes() <= bound);
    // Page 1's own thumbnails, the first one again for the detail panel when
    // the build let it go (the next page's prefetch may be under way).
    const QStringList log = server.requestLog();
    int asked = 0;
    for (int i = 0; i < 24; ++i)
        asked += int(log.count(thumbPath(i)));
    QVERIFY2(asked > 0 && asked <= 25, qPrintable(QString::number(asked)));
    QCOMPARE(widget<QPlainTextEdit>(screen.detail, "nomDet")->toPlainText(),
             namesPlateDescription(rows, 0, kRegisters));
    QCOMPARE(widget<PlateImage>(screen.detail, "imminiat")->pictureSize(), thumbSize(0));
    QCOMPARE(widget<PlateImage>(screen.detail, "imlivre")->pictureSize(), QSize(300, 200));

    // And once more at once (a resize): still the same.
    screen.showPage(rows, 1);
    QCOMPARE(test::cellsOf(grid), page1);
    QVERIFY(images.cachedBytes() <= bound);
}

void TestPlateGridDownloads::clickFailureIsSignalled() {
    TestServer server;
    serve(server);
    // An error page where plate 5's full-size image should be.
    server.setFile(fullPath(5), "<html>absente</html>", 200, "text/html");
    Screen screen(server, ConcurrentFetchLimits(), ImageCache::kDefaultCapacity);
    const PlateRows rows = plateRows();
    screen.showPage(rows, 1);

    QSignalSpy failures(screen.showcase, &PlateShowcase::failed);
    const QStringList seen =
        test::messagesDuring([&] { QTest::mouseClick(screen.thumbOfTag(5), Qt::LeftButton); });
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('\n'))); // told, not shown
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0][0].toString(),
             QStringLiteral("Impossible d'afficher l'image en pleine taille de la planche %1.")
                 .arg(codeOf(5)));
    QCOMPARE(widget<QPlainTextEdit>(screen.detail, "nomDet")->toPlainText(),
             namesPlateDescription(rows, 5, kRegisters));
    QCOMPARE(widget<PlateImage>(screen.detail, "imminiat")->pictureSize(), thumbSize(5));

    // A plate that shows tells nothing.
    QTest::mouseClick(screen.thumbOfTag(6), Qt::LeftButton);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(widget<PlateImage>(screen.detail, "imlivre")->pictureSize(), QSize(306, 200));
}

QTEST_MAIN(TestPlateGridDownloads)
#include "tst_plate_grid_downloads.moc"
