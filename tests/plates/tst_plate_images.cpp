// The plate screen's image service against the in-process server: bodies
// delivered in list order, the cache in front of every way of asking, its
// bound, and what the viewer's downloads may keep.
#include "plates/plate_images.h"
#include "tests/support/jpeg_fixture.h"
#include "tests/support/test_server.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orvanel;
using orvanel::testing::TestServer;

namespace {

const QString kBase = QStringLiteral("http://u:pw12ab34@%1/");

QString pathOf(int i) {
    return QStringLiteral("/integral/quorvel/jpgmod/A01/A01%1.jpg")
        .arg(i, 10, 10, QLatin1Char('0'));
}
// Plates of different sizes, so that every body differs.
QByteArray plateBody(int i) {
    return test::plateJpeg(90 + i, 120 + 2 * i);
}

int requestsFor(const TestServer &server, const QString &path) {
    return int(server.requestLog().count(path));
}

// The ways of asking the service for one body.
enum class Way { Body, InOrder, Viewer };

// Asks for url the given way and returns the body delivered; for the
// viewer, waits until it is delivered.
QByteArray ask(PlateImages &images, Way way, const QString &url) {
    QByteArray out;
    switch (way) {
    case Way::Body:
        return images.body(url);
    case Way::InOrder:
        images.fetchInOrder({url}, [&](int, const FetchedBody &r) { out = r.body; });
        return out;
    case Way::Viewer: {
        bool delivered = false;
        images.viewerSource()(url, [&](QByteArray body, bool) {
            out = body;
            delivered = true;
        });
        if (!QTest::qWaitFor([&] { return delivered; }, 10000))
            qWarning("the viewer's plate never came");
        return out;
    }
    }
    return out;
}

} // namespace

class TestPlateImages : public QObject {
    Q_OBJECT
private slots:
    void deliversInListOrder_data();
    void deliversInListOrder();
    void secondRequestServedFromTheCache_data();
    void secondRequestServedFromTheCache();
    void cacheBoundHolds();
    void viewerKeepsOnlyWholePlates_data();
    void viewerKeepsOnlyWholePlates();
    void viewerSourceOutlivingTheServiceFails();
    void aPlateOnItsWayIsAskedOnce();
    void keepingTakesOnlyWholePlates_data();
    void keepingTakesOnlyWholePlates();
    void replacedFetchingServesEveryRequest();
    void prefetchFillsTheCacheOnce();
    void prefetchDroppedByABuild_data();
    void prefetchDroppedByABuild();
};

void TestPlateImages::deliversInListOrder_data() {
    QTest::addColumn<QList<int>>("delays");   // ms before each URL's answer
    QTest::addColumn<QList<int>>("statuses"); // each URL's HTTP status
    QTest::newRow("the last answer first")
        << QList<int>{300, 200, 100, 0} << QList<int>{200, 200, 200, 200};
    // An error page is delivered in its place, and not kept.
    QTest::newRow("an error page in the middle")
        << QList<int>{0, 150, 0, 0} << QList<int>{200, 404, 200, 200};
}

void TestPlateImages::deliversInListOrder() {
    QFETCH(QList<int>, delays);
    QFETCH(QList<int>, statuses);
    TestServer server;
    QStringList urls;
    for (int i = 0; i < delays.size(); ++i) {
        const QByteArray body =
            statuses[i] == 200 ? plateBody(i) : QByteArray("<html>absente</html>");
        server.setFile(pathOf(i), body, statuses[i], "image/jpeg");
        server.setAnswerDelay(delays[i], pathOf(i));
        urls << kBase.arg(server.hostPort()) + pathOf(i).mid(1);
    }
    PlateImages images;
    QList<int> order;
    QList<QByteArray> bodies;
    images.fetchInOrder(urls, [&](int k, const FetchedBody &r) {
        order << k;
        bodies << r.body;
    });
    QCOMPARE(order, QList<int>({0, 1, 2, 3}));
    for (int i = 0; i < urls.size(); ++i) {
        QCOMPARE(bodies[i], statuses[i] == 200 ? plateBody(i) : QByteArray("<html>absente</html>"));
        QCOMPARE(images.isCached(urls[i]), statuses[i] == 200);
    }
}

void TestPlateImages::secondRequestServedFromTheCache_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("detail, then detail") << int(Way::Body) << int(Way::Body);
    QTest::newRow("grid build, then detail") << int(Way::InOrder) << int(Way::Body);
    QTest::newRow("grid build, then viewer") << int(Way::InOrder) << int(Way::Viewer);
    QTest::newRow("viewer, then detail") << int(Way::Viewer) << int(Way::Body);
    QTest::newRow("viewer, then grid build") << int(Way::Viewer) << int(Way::InOrder);
}

void TestPlateImages::secondRequestServedFromTheCache() {
    QFETCH(int, first);
    QFETCH(int, second);
    TestServer server;
    server.setFile(pathOf(1), plateBody(1), 200, "image/jpeg");
    const QString url = kBase.arg(server.hostPort()) + pathOf(1).mid(1);
    PlateImages images;
    QCOMPARE(ask(images, Way(first), url), plateBody(1));
    QCOMPARE(requestsFor(server, pathOf(1)), 1);
    QVERIFY(images.isCached(url));
    QCOMPARE(ask(images, Way(second), url), plateBody(1));
    QCOMPARE(requestsFor(server, pathOf(1)), 1);
}

void TestPlateImages::cacheBoundHolds() {
    constexpr int kCount = 12;
    TestServer server;
    QStringList urls;
    qint64 total = 0;
    for (int i = 0; i < kCount; ++i) {
        server.setFile(pathOf(i), plateBody(i), 200, "image/jpeg");
        urls << kBase.arg(server.hostPort()) + pathOf(i).mid(1);
        total += plateBody(i).size();
    }
    const qint64 bound = total / 3;
    PlateImages images(nullptr, ConcurrentFetchLimits(), bound);
    QCOMPARE(images.cacheCapacity(), bound);

    int delivered = 0;
    images.fetchInOrder(urls, [&](int, const FetchedBody &r) { delivered += !r.body.isEmpty(); });
    QCOMPARE(delivered, kCount);
    QVERIFY(images.cachedBytes() <= bound);
    QVERIFY(images.cachedCount() > 0);
    QVERIFY(images.cachedCount() < kCount);

    // One after the other: the oldest go first, the newest stay.
    for (const QString &url : urls)
        QVERIFY(!images.body(url).isEmpty());
    QVERIFY(images.cachedBytes() <= bound);
    QVERIFY(!images.isCached(urls.front()));
    QVERIFY(images.isCached(urls.back()));
    server.clearLog();
    QCOMPARE(images.body(urls.back()), plateBody(kCount - 1));
    QVERIFY(server.requestLog().isEmpty());
}

void TestPlateImages::viewerKeepsOnlyWholePlates_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("ok");   // what the viewer is told
    QTest::addColumn<bool>("kept"); // served from the cache the next time
    const QByteArray jpeg = test::plateJpeg(400, 600);
    QTest::newRow("whole plate") << 200 << jpeg << int(TestServer::Fault::None) << true << true;
    QTest::newRow("error page") << 404 << QByteArray("<html>absente</html>")
                                << int(TestServer::Fault::None) << true << false;
    QTest::newRow("not a JPEG") << 200 << QByteArray("plain text, status 200")
                                << int(TestServer::Fault::None) << true << false;
    QTest::newRow("empty body") << 200 << QByteArray() << int(TestServer::Fault::None) << false
                                << false;
    // Its header came, so it is a JPEG, but only half of it.
    QTest::newRow("cut short") << 200 << jpeg << int(TestServer::Fault::CutShort) << true << false;
}

void TestPlateImages::viewerKeepsOnlyWholePlates() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, fault);
    QFETCH(bool, ok);
    QFETCH(bool, kept);
    TestServer server;
    server.setFile(pathOf(7), body, status, "image/jpeg", TestServer::Fault(fault));
    const QString url = kBase.arg(server.hostPort()) + pathOf(7).mid(1);
    PlateImages images;
    const PlateImageSource source = images.viewerSource();

    int calls = 0;
    bool told = !ok;
    source(url, [&](QByteArray, bool good) {
        ++calls;
        told = good;
    });
    QTRY_COMPARE(calls, 1);
    QCOMPARE(told, ok);
    QCOMPARE(images.isCached(url), kept);

    // Asked again: from memory at once when kept, else from the server again.
    bool again = false;
    source(url, [&](QByteArray, bool) { again = true; });
    QCOMPARE(again, kept);
    QTRY_VERIFY(again);
    QCOMPARE(requestsFor(server, pathOf(7)), kept ? 1 : 2);
}

void TestPlateImages::viewerSourceOutlivingTheServiceFails() {
    auto images = std::make_unique<PlateImages>();
    const PlateImageSource source = images->viewerSource();
    images.reset();
    int calls = 0;
    bool told = true;
    source(QStringLiteral("http://127.0.0.1:1/x.jpg"), [&](QByteArray body, bool ok) {
        ++calls;
        told = ok || !body.isEmpty();
    });
    QCOMPARE(calls, 1); // at once, not later
    QVERIFY(!told);
}

// The viewer asks for a neighbour ahead, then for the same plate when the
// reader turns, and a keeping action for it too: one download answers all.
void TestPlateImages::aPlateOnItsWayIsAskedOnce() {
    TestServer server;
    server.setFile(pathOf(3), plateBody(3), 200, "image/jpeg");
    server.setAnswerDelay(300, pathOf(3));
    const QString url = kBase.arg(server.hostPort()) + pathOf(3).mid(1);
    PlateImages images;
    QList<QByteArray> answers;
    const auto keep = [&](QByteArray body, bool ok) {
        if (ok)
            answers << body;
    };
    images.viewerSource()(url, keep);
    QVERIFY(images.isDownloading(url));
    images.viewerSource()(url, keep);
    images.wholePlateSource()(url, keep);
    QTRY_COMPARE(answers.size(), 3);
    for (const QByteArray &body : answers)
        QCOMPARE(body, plateBody(3));
    QCOMPARE(requestsFor(server, pathOf(3)), 1);
    QVERIFY(!images.isDownloading(url));
    // Then from the cache, and the viewer's thumbnails only from there.
    QCOMPARE(images.cachedBody(url), plateBody(3));
    QCOMPARE(images.cachedBody(url + QStringLiteral("x")), QByteArray());
    QCOMPARE(images.viewerImages().thumbnail(url), plateBody(3));
    QCOMPARE(requestsFor(server, pathOf(3)), 1);
}

// What is saved, copied or printed is a whole JPEG or nothing; the viewer
// still shows the rows of a body cut short.
void TestPlateImages::keepingTakesOnlyWholePlates_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("wholeOk");
    QTest::addColumn<bool>("viewerOk");
    const QByteArray jpeg = plateBody(4);
    QTest::newRow("whole") << 200 << jpeg << int(TestServer::Fault::None) << true << true;
    QTest::newRow("cut short") << 200 << jpeg << int(TestServer::Fault::CutShort) << false << true;
    QTest::newRow("error page") << 404 << QByteArray("<html>absente</html>")
                                << int(TestServer::Fault::None) << false << true;
}
void TestPlateImages::keepingTakesOnlyWholePlates() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, fault);
    QFETCH(bool, wholeOk);
    QFETCH(bool, viewerOk);
    TestServer server;
    server.setFile(pathOf(4), body, status, "image/jpeg", TestServer::Fault(fault));
    server.setAnswerDelay(200, pathOf(4));
    const QString url = kBase.arg(server.hostPort()) + pathOf(4).mid(1);
    PlateImages images;
    int answered = 0;
    bool whole = !wholeOk, viewer = !viewerOk;
    QByteArray kept;
    images.wholePlateSource()(url, [&](QByteArray b, bool ok) {
        ++answered;
        whole = ok;
        kept = b;
    });
    images.viewerSource()(url, [&](QByteArray, bool ok) {
        ++answered;
        viewer = ok;
    });
    QTRY_COMPARE(answered, 2);
    QCOMPARE(whole, wholeOk);
    QCOMPARE(viewer, viewerOk);
    QCOMPARE(kept, wholeOk ? body : QByteArray());
    QCOMPARE(requestsFor(server, pathOf(4)), 1);
}

void TestPlateImages::replacedFetchingServesEveryRequest() {
    TestServer server;
    server.setFile(pathOf(2), plateBody(2), 200, "image/jpeg");
    const QString url = kBase.arg(server.hostPort()) + pathOf(2).mid(1);
    PlateImages images;
    QStringList asked;
    images.setFetchInOrder([&](const QStringList &urls, const PlateImages::Delivery &deliver) {
        for (int k = 0; k < urls.size(); ++k) {
            asked << urls[k];
            deliver(k, {QByteArray("replaced"), true, false});
        }
    });
    QCOMPARE(images.body(url), QByteArray("replaced"));
    QByteArray inOrder;
    images.fetchInOrder({url}, [&](int, const FetchedBody &r) { inOrder = r.body; });
    QCOMPARE(inOrder, QByteArray("replaced"));
    QCOMPARE(asked, QStringList({url, url}));
    QVERIFY(server.requestLog().isEmpty());
    QCOMPARE(images.cachedCount(), 0);

    // Put back: the server is asked, through the cache.
    images.setFetchInOrder({});
    QCOMPARE(images.body(url), plateBody(2));
    QVERIFY(images.isCached(url));
    QCOMPARE(requestsFor(server, pathOf(2)), 1);
}

// The next page's images come in the background, each asked once, and a
// later build takes them from the cache.
void TestPlateImages::prefetchFillsTheCacheOnce() {
    TestServer server;
    QStringList urls;
    for (int i = 0; i < 6; ++i) {
        server.setFile(pathOf(i), plateBody(i), 200, "image/jpeg");
        urls << kBase.arg(server.hostPort()) + pathOf(i).mid(1);
    }
    // An error page is fetched but not kept.
    server.setFile(pathOf(6), "<html>absente</html>", 404, "text/html");
    urls << kBase.arg(server.hostPort()) + pathOf(6).mid(1);
    PlateImages images;
    QCOMPARE(images.body(urls[0]), plateBody(0)); // already there: not asked again
    QSignalSpy done(&images, &PlateImages::prefetched);
    images.prefetch(urls + QStringList{urls[1]});
    QVERIFY(images.isPrefetching());
    QVERIFY(done.wait(10000));
    QVERIFY(!images.isPrefetching());
    for (int i = 0; i < 6; ++i) {
        QVERIFY(images.isCached(urls[i]));
        QCOMPARE(requestsFor(server, pathOf(i)), 1);
    }
    QVERIFY(!images.isCached(urls[6]));
    QCOMPARE(requestsFor(server, pathOf(6)), 1);

    // The build of that page: every image from memory.
    QList<QByteArray> bodies;
    images.fetchInOrder(urls.mid(0, 6), [&](int, const FetchedBody &r) {
        QVERIFY(r.fromCache);
        bodies << r.body;
    });
    QCOMPARE(bodies.size(), 6);
    QCOMPARE(bodies[5], plateBody(5));
    QCOMPARE(server.requestLog().size(), 7);
}

// A build or another prefetch drops the running prefetch: what it fetched
// is not kept and it tells of no end.
void TestPlateImages::prefetchDroppedByABuild_data() {
    QTest::addColumn<bool>("byBuild");
    QTest::newRow("a build") << true;
    QTest::newRow("another prefetch") << false;
}
void TestPlateImages::prefetchDroppedByABuild() {
    QFETCH(bool, byBuild);
    TestServer server;
    QStringList slow;
    for (int i = 0; i < 4; ++i) {
        server.setFile(pathOf(i), plateBody(i), 200, "image/jpeg");
        server.setAnswerDelay(1000, pathOf(i));
        slow << kBase.arg(server.hostPort()) + pathOf(i).mid(1);
    }
    server.setFile(pathOf(9), plateBody(9), 200, "image/jpeg");
    const QString other = kBase.arg(server.hostPort()) + pathOf(9).mid(1);
    PlateImages images;
    QSignalSpy done(&images, &PlateImages::prefetched);
    images.prefetch(slow);
    QTRY_COMPARE(server.connectionCount(), 4); // all four asked, none answered yet
    QVERIFY(server.requestLog().isEmpty());
    if (byBuild) {
        QByteArray body;
        images.fetchInOrder({other}, [&](int, const FetchedBody &r) { body = r.body; });
        QCOMPARE(body, plateBody(9));
        QVERIFY(!images.isPrefetching());
    } else {
        images.prefetch({other});
        QVERIFY(done.wait(10000)); // the new one ends
        QCOMPARE(done.size(), 1);
    }
    // Past the time the dropped one's answers come.
    QTest::qWait(1500);
    for (const QString &url : slow)
        QVERIFY(!images.isCached(url));
    QVERIFY(images.isCached(other));
    QCOMPARE(done.size(), byBuild ? 0 : 1);
}

QTEST_MAIN(TestPlateImages)
#include "tst_plate_images.moc"
