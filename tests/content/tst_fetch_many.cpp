#include "content/content_bases.h"
#include "content/fetch.h"
#include "content/fetch_many.h"
#include "content/image_cache.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <stdexcept>

using namespace orvanel;
using orvanel::testing::TestServer;

namespace {

const QString kPassword = QStringLiteral("pw12ab34");

// Outcome of FetchJpeg-style reading of a body: width, or -1 for JpegError.
int jpegWidth(const QByteArray &body) {
    try {
        return JpegImage::fromData(body).width();
    } catch (const JpegError &) {
        return -1;
    }
}

struct Delivered {
    QList<int> order;
    QList<FetchedBody> results;
    QList<qint64> atMs;
};

Delivered fetchAllRecorded(ConcurrentFetcher &fetcher, const QStringList &urls) {
    Delivered d;
    QElapsedTimer clock;
    clock.start();
    fetcher.fetchAll(urls, [&](int index, const FetchedBody &result) {
        d.order.append(index);
        d.results.append(result);
        d.atMs.append(clock.elapsed());
    });
    return d;
}

QList<int> upTo(int n) {
    QList<int> l;
    for (int i = 0; i < n; ++i)
        l.append(i);
    return l;
}

} // namespace

class FetchManyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameBodiesAsOneByOneInOrder_data();
    void sameBodiesAsOneByOneInOrder();
    void userAgentIsTheExecutableName();
    void stalledTransferDoesNotHoldTheOthers_data();
    void stalledTransferDoesNotHoldTheOthers();
    void connectionsKeptAcrossBuilds();
    void connectionClosedByTheServerIsReplaced();
    void bodyBound_data();
    void bodyBound();
    void cacheHitMakesNoRequest();
    void onlyWholeJpegsAreCached();
    void singleCachedFetchJpeg();
    void deliveryErrors();
    void cacheDropsLeastRecentlyUsed();
    void cacheBound();

private:
    QString url(const QString &path) const { return m_bases.content + path; }

    TestServer m_server;
    ContentBases m_bases;
    QStringList m_page;
    QList<QByteArray> m_jpegs;
};

void FetchManyTest::initTestCase() {
    m_bases = ContentBases::forHost(m_server.hostPort(), kPassword);
    m_server.requireAuth("/integral/", "zazoreve", kPassword);
    const QString dir = QStringLiteral("/integral/quorvel/jpgmod/A01/");
    for (int i = 0; i < 12; ++i) {
        m_jpegs.append(testing::noiseJpeg(60 + 20 * i, 90));
        m_server.setFile(dir + QStringLiteral("p%1.jpg").arg(i), m_jpegs.last(), 200, "image/jpeg");
    }
    m_server.setFile(dir + "html.jpg", "<html><body>Erreur</body></html>", 200, "text/html");
    m_server.setFile(dir + "cut.jpg", m_jpegs[5], 200, "image/jpeg", TestServer::Fault::CutShort);
    m_server.setRedirect(dir + "moved.jpg", dir + "p7.jpg");
    // The early plates answer late, so that later ones arrive first.
    m_server.setAnswerDelay(150, dir + "p0.jpg");
    m_server.setAnswerDelay(80, dir + "p2.jpg");

    const QString base = QStringLiteral("integral/quorvel/jpgmod/A01/");
    for (const char *name : {"p0", "p1", "p2", "missing", "p3", "html", "p4", "cut", "p5", "moved",
                             "p6", "p8", "p9", "p10", "p11"})
        m_page.append(url(base + QLatin1String(name) + ".jpg"));
    // No credentials: the 401 page, as the one-by-one fetch returns it.
    m_page.append(
        QStringLiteral("http://%1/integral/quorvel/jpgmod/A01/p1.jpg").arg(m_server.hostPort()));
    // Nothing listens there.
    m_page.append(QStringLiteral("http://127.0.0.1:1/x.jpg"));
}

void FetchManyTest::sameBodiesAsOneByOneInOrder_data() {
    QTest::addColumn<int>("transfers");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("eight") << 8;
    QTest::newRow("more than the page") << 40;
}

void FetchManyTest::sameBodiesAsOneByOneInOrder() {
    QFETCH(int, transfers);
    ConcurrentFetchLimits limits;
    limits.maxTransfers = transfers;
    ConcurrentFetcher fetcher(nullptr, limits);
    const Delivered d = fetchAllRecorded(fetcher, m_page);
    QCOMPARE(d.order, upTo(int(m_page.size())));
    for (int i = 0; i < m_page.size(); ++i) {
        const QByteArray single = FetchStream(m_page[i]);
        QCOMPARE(d.results[i].body, single);
        QCOMPARE(jpegWidth(d.results[i].body), jpegWidth(single));
        QVERIFY(!d.results[i].fromCache);
    }
    // Spot checks that the page holds what it should.
    QCOMPARE(d.results[0].body, m_jpegs[0]);
    QVERIFY(d.results[0].complete);
    QVERIFY(d.results[3].body.contains("404")); // missing: the error page, whole
    QVERIFY(d.results[3].complete);
    QCOMPARE(jpegWidth(d.results[5].body), -1); // HTML: not a JPEG
    QVERIFY(!d.results[7].complete);            // cut short: half the body
    QCOMPARE(d.results[7].body, m_jpegs[5].left(m_jpegs[5].size() / 2));
    QCOMPARE(d.results[9].body, m_jpegs[7]); // redirect followed
    QVERIFY(d.results[15].body.contains("401"));
    QVERIFY(d.results[16].body.isEmpty());
    QVERIFY(!d.results[16].complete);
}

void FetchManyTest::userAgentIsTheExecutableName() {
    ConcurrentFetcher fetcher;
    fetcher.fetch(m_page[1]);
    QCOMPARE(m_server.lastUserAgent(), QStringLiteral("test_fetch_many"));
}

void FetchManyTest::stalledTransferDoesNotHoldTheOthers_data() {
    QTest::addColumn<long>("totalMs");
    QTest::addColumn<long>("lowSpeedSeconds");
    QTest::addColumn<qint64>("stallEndsBeforeMs");
    QTest::newRow("total deadline") << 1000L << 30L << qint64(5000);
    QTest::newRow("low speed") << 20000L << 1L << qint64(15000);
}

void FetchManyTest::stalledTransferDoesNotHoldTheOthers() {
    QFETCH(long, totalMs);
    QFETCH(long, lowSpeedSeconds);
    QFETCH(qint64, stallEndsBeforeMs);
    TestServer server;
    QStringList urls;
    for (int i = 0; i < 10; ++i) {
        const QString path = QStringLiteral("/s/p%1.jpg").arg(i);
        // The server holds a stalled body for a minute.
        server.setFile(path, m_jpegs[i], 200, "image/jpeg",
                       i == 4 ? TestServer::Fault::Stall : TestServer::Fault::None);
        urls.append(QStringLiteral("http://%1%2").arg(server.hostPort(), path));
    }
    ConcurrentFetchLimits limits;
    limits.totalTimeoutMs = totalMs;
    limits.lowSpeedSeconds = lowSpeedSeconds;
    limits.maxTransfers = 3; // the stalled one holds a slot: the others go on in the rest
    ConcurrentFetcher fetcher(nullptr, limits);
    const Delivered d = fetchAllRecorded(fetcher, urls);
    QCOMPARE(d.order, upTo(10));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(d.atMs[i] < 900, qPrintable(QString::number(d.atMs[i])));
    QVERIFY(!d.results[4].complete);
    QCOMPARE(d.results[4].body, m_jpegs[4].left(m_jpegs[4].size() / 2));
    QVERIFY2(d.atMs[4] < stallEndsBeforeMs, qPrintable(QString::number(d.atMs[4])));
    // The ones after it were fetched meanwhile and come right after it.
    for (int i = 5; i < 10; ++i) {
        QVERIFY(d.results[i].complete);
        QCOMPARE(d.results[i].body, m_jpegs[i]);
        QVERIFY2(d.atMs[i] - d.atMs[4] < 300, qPrintable(QString::number(d.atMs[i])));
    }
}

void FetchManyTest::connectionsKeptAcrossBuilds() {
    TestServer server;
    server.setAnswerDelay(40); // every transfer still running when the eighth starts
    QStringList urls;
    for (int i = 0; i < 24; ++i) {
        const QString path = QStringLiteral("/c/p%1.jpg").arg(i);
        server.setFile(path, m_jpegs[i % 12], 200, "image/jpeg");
        urls.append(QStringLiteral("http://%1%2").arg(server.hostPort(), path));
    }
    ConcurrentFetchLimits limits;
    limits.maxTransfers = 8;
    ConcurrentFetcher fetcher(nullptr, limits); // no cache: every build asks the server
    fetchAllRecorded(fetcher, urls);
    QCOMPARE(server.requestLog().size(), 24);
    QCOMPARE(server.connectionCount(), 8);
    fetchAllRecorded(fetcher, urls);
    fetcher.fetch(urls[3]);
    QCOMPARE(server.requestLog().size(), 49);
    QCOMPARE(server.connectionCount(), 8);
    // The one-by-one fetch opens a connection for each.
    FetchStream(urls[0]);
    FetchStream(urls[1]);
    QCOMPARE(server.connectionCount(), 10);
}

void FetchManyTest::connectionClosedByTheServerIsReplaced() {
    // Between two page turns the server may drop the kept connections.
    TestServer server(1);
    QStringList urls;
    for (int i = 0; i < 4; ++i) {
        const QString path = QStringLiteral("/k/p%1.jpg").arg(i);
        server.setFile(path, m_jpegs[i], 200, "image/jpeg");
        urls.append(QStringLiteral("http://%1%2").arg(server.hostPort(), path));
    }
    ConcurrentFetcher fetcher;
    fetchAllRecorded(fetcher, urls);
    const int first = server.connectionCount();
    QTest::qWait(2000);
    const Delivered d = fetchAllRecorded(fetcher, urls);
    QCOMPARE(d.order, upTo(4));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(d.results[i].complete);
        QCOMPARE(d.results[i].body, m_jpegs[i]);
    }
    QVERIFY(server.connectionCount() > first);
}

void FetchManyTest::bodyBound_data() {
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<qint64>("kept");
    const qint64 size = m_jpegs[11].size();
    QTest::newRow("under") << size + 1 << true << size;
    QTest::newRow("exactly") << size << true << size;
    QTest::newRow("over") << size - 1 << false << size - 1;
    QTest::newRow("far over") << qint64(100) << false << qint64(100);
}

void FetchManyTest::bodyBound() {
    QFETCH(qint64, bound);
    ConcurrentFetchLimits limits;
    limits.maxBodyBytes = bound;
    ImageCache cache;
    ConcurrentFetcher fetcher(&cache, limits);
    const FetchedBody result = fetcher.fetch(url("integral/quorvel/jpgmod/A01/p11.jpg"));
    QTEST(result.complete, "complete");
    QTEST(qint64(result.body.size()), "kept");
    QCOMPARE(result.body, m_jpegs[11].left(result.body.size()));
    QCOMPARE(cache.count(), result.complete ? 1 : 0);
}

void FetchManyTest::cacheHitMakesNoRequest() {
    ImageCache cache;
    ConcurrentFetcher fetcher(&cache);
    const QStringList firstPage = m_page.mid(0, 3);
    const Delivered first = fetchAllRecorded(fetcher, firstPage);
    QCOMPARE(cache.count(), 3);
    m_server.clearLog();
    // A second build over the same plates and a new one: only the new one
    // goes to the server, and the order holds across hits and misses.
    const QStringList again = {m_page[2], m_page[10], m_page[0], m_page[1]};
    const Delivered second = fetchAllRecorded(fetcher, again);
    QCOMPARE(m_server.requestLog(), QStringList{"/integral/quorvel/jpgmod/A01/p6.jpg"});
    QCOMPARE(second.order, upTo(4));
    QCOMPARE(second.results[0].body, m_jpegs[2]);
    QVERIFY(second.results[0].fromCache);
    QVERIFY(second.results[0].complete);
    QCOMPARE(second.results[1].body, m_jpegs[6]);
    QVERIFY(!second.results[1].fromCache);
    QCOMPARE(second.results[2].body, first.results[0].body);
    QCOMPARE(second.results[3].body, first.results[1].body);
}

void FetchManyTest::onlyWholeJpegsAreCached() {
    ImageCache cache;
    ConcurrentFetcher fetcher(&cache);
    // missing (404), HTML, cut short, no credentials (401), unreachable; and
    // one good JPEG through a redirect.
    const QStringList failing = {m_page[3], m_page[5], m_page[7], m_page[15], m_page[16]};
    fetchAllRecorded(fetcher, failing);
    QCOMPARE(cache.count(), 0);
    fetcher.fetch(m_page[9]);
    QVERIFY(cache.contains(m_page[9]));
    QCOMPARE(cache.count(), 1);
}

void FetchManyTest::singleCachedFetchJpeg() {
    ImageCache cache;
    ConcurrentFetcher fetcher(&cache);
    const QString good = m_page[4];
    QCOMPARE(fetcher.fetchJpeg(good).width(), 120);
    m_server.clearLog();
    QCOMPARE(fetcher.fetchJpeg(good).width(), 120);
    QCOMPARE(fetcher.fetchJpeg(good).data(), m_jpegs[3]);
    QVERIFY(m_server.requestLog().isEmpty());
    // The same failures as FetchJpeg.
    QVERIFY_THROWS_EXCEPTION(JpegError, fetcher.fetchJpeg(m_page[5]));
    QVERIFY_THROWS_EXCEPTION(JpegError, fetcher.fetchJpeg(m_page[3]));
    QVERIFY(fetcher.fetchJpeg(m_page[16]).isEmpty());
}

void FetchManyTest::deliveryErrors() {
    ConcurrentFetcher fetcher;
    // Calling back into the fetcher from a delivery is refused.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             fetcher.fetchAll(m_page.mid(0, 2), [&](int, const FetchedBody &) {
                                 fetcher.fetch(m_page[2]);
                             }));
    // A delivery that throws ends the run; the fetcher still works after it.
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             fetcher.fetchAll(m_page, [&](int index, const FetchedBody &) {
                                 ++calls;
                                 if (index == 1)
                                     throw std::runtime_error("placement failed");
                             }));
    QCOMPARE(calls, 2);
    const Delivered d = fetchAllRecorded(fetcher, m_page.mid(0, 5));
    QCOMPARE(d.order, upTo(5));
    QCOMPARE(d.results[4].body, m_jpegs[3]);
}

void FetchManyTest::cacheDropsLeastRecentlyUsed() {
    ImageCache cache(100);
    cache.insert("a", QByteArray(30, 'a'));
    cache.insert("b", QByteArray(30, 'b'));
    cache.insert("c", QByteArray(30, 'c'));
    QVERIFY(cache.find("a")); // a is now the most recent; b the least
    cache.insert("d", QByteArray(30, 'd'));
    QVERIFY(!cache.contains("b"));
    QVERIFY(cache.contains("a") && cache.contains("c") && cache.contains("d"));
    // contains() does not refresh: c stays the least recent.
    QVERIFY(cache.contains("c"));
    cache.insert("e", QByteArray(30, 'e'));
    QVERIFY(!cache.contains("c"));
    QCOMPARE(cache.find("a").value(), QByteArray(30, 'a'));
    QVERIFY(!cache.find("zz").has_value());
    // Replacing a body refreshes it and counts its new size only.
    cache.insert("d", QByteArray(10, 'D'));
    QCOMPARE(cache.sizeBytes(), 70);
    QCOMPARE(cache.find("d").value(), QByteArray(10, 'D'));
}

void FetchManyTest::cacheBound() {
    ImageCache cache(1000);
    for (int i = 0; i < 50; ++i) {
        cache.insert(QString::number(i), QByteArray(90 + i % 7, char('a' + i % 26)));
        QVERIFY(cache.sizeBytes() <= cache.capacity());
    }
    QVERIFY(cache.count() >= 10);
    QVERIFY(cache.contains("49"));
    QVERIFY(!cache.contains("0"));
    // A body larger than the whole cache is not kept, and drops nothing.
    const int before = cache.count();
    cache.insert("huge", QByteArray(1001, 'h'));
    QVERIFY(!cache.contains("huge"));
    QCOMPARE(cache.count(), before);
    cache.insert("full", QByteArray(1000, 'f'));
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.sizeBytes(), 1000);
    QCOMPARE(ImageCache().capacity(), 64LL * 1024 * 1024);
}

QTEST_GUILESS_MAIN(FetchManyTest)
#include "tst_fetch_many.moc"
