#include "content/content_bases.h"
#include "content/fetch.h"
#include "content/text_lines.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <turbojpeg.h>

using namespace orvanel;
using orvanel::testing::TestServer;

namespace {

const QString kPassword = QStringLiteral("pw12ab34");

// A JPEG of the given size whose header then claims other dimensions.
QByteArray withDeclaredSize(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// A progressive JPEG whose last scan comes again and again before the end.
QByteArray withRepeatedScan(int repeats) {
    QByteArray rgb(64 * 64 * 3, '\0');
    for (int i = 0; i < rgb.size(); ++i)
        rgb[i] = char((i * 13) & 0xFF);
    tjhandle h = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    tjCompress2(h, reinterpret_cast<unsigned char *>(rgb.data()), 64, 0, 64, TJPF_RGB, &out, &size,
                TJSAMP_444, 90, TJFLAG_PROGRESSIVE);
    const QByteArray jpeg(reinterpret_cast<char *>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(h);
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    if (lastScan < 0 || end < lastScan)
        return {};
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    return jpeg.left(end) + scan.repeated(repeats) + jpeg.mid(end);
}

QByteArray bigBody(int size) {
    QByteArray b(size, 'x');
    for (int i = 0; i < size; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

} // namespace

class FetchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bases_data();
    void bases();
    void bodyWhateverTheStatus_data();
    void bodyWhateverTheStatus();
    void credentialsFromTheUrl();
    void redirectFollowed();
    void userAgentIsTheExecutableName();
    void unreachablePortGivesEmptyBody();
    void stalledBodyKeepsWhatArrived();
    void bodyCutShortKeepsWhatArrived();
    void jpegHeaderReadOnLoad();
    void jpegFromNonJpegBodyThrows();
    void jpegFromEmptyBodyIsEmpty();
    void truncatedJpegStillDecodes();
    void deadlineEndsAnyWait_data();
    void deadlineEndsAnyWait();
    void progressToldWhileWaiting();
    void endlessBodyStopsAtTheBound();
    void linesEndTheFetchPastTheirBounds_data();
    void linesEndTheFetchPastTheirBounds();
    void jpegPastThePixelBoundIsEmpty_data();
    void jpegPastThePixelBoundIsEmpty();
    void jpegOfEndlessScansGivesUp();

private:
    TestServer m_server;
    ContentBases m_bases;
    QByteArray m_jpeg;
};

void FetchTest::initTestCase() {
    m_bases = ContentBases::forHost(m_server.hostPort(), kPassword);
    m_server.requireAuth("/integral/", "zazoreve", kPassword);
    m_jpeg = testing::noiseJpeg(180, 120);
    QVERIFY(!m_jpeg.isEmpty());
    m_server.setFile("/integral/quorvel/aN1.txt", "R01Alsace\r\nR02Anjou\r\n");
    m_server.setFile("/logiciels/versions.txt", "orvanel/1.2.3.4\r\n");
    m_server.setFile("/gone.html", "<html>\r\n<body>Introuvable</body>\r\n</html>", 404,
                     "text/html");
    m_server.setFile("/empty.txt", "");
    m_server.setFile("/plate.jpg", m_jpeg, 200, "image/jpeg");
    m_server.setFile("/half.jpg", m_jpeg.left(m_jpeg.size() * 2 / 3), 200, "image/jpeg");
    m_server.setRedirect("/old/aN1.txt", "/moved/aN1.txt");
    m_server.setFile("/moved/aN1.txt", "moved\r\n");
    m_server.setFile("/stall.txt", bigBody(4000), 200, "text/plain", TestServer::Fault::Stall);
    m_server.setFile("/cut.txt", bigBody(4000), 200, "text/plain", TestServer::Fault::CutShort);
    m_server.setFile("/silent.txt", bigBody(4000), 200, "text/plain", TestServer::Fault::Silent);
    m_server.setFile("/drip.txt", bigBody(4000), 200, "text/plain", TestServer::Fault::Drip);
    m_server.setFile("/endless.txt", bigBody(4000), 200, "text/plain", TestServer::Fault::Endless);
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += QByteArray::number(100000000 + i) + "\r\n";
    m_server.setFile("/lines.txt", lines);
}

void FetchTest::bases_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("site");
    QTest::newRow("host and port") << "example.test:8080"
                                   << "http://zazoreve:abcd1234@example.test:8080/"
                                   << "http://example.test:8080/";
    QTest::newRow("plain HTTP named") << "http://example.test"
                                      << "http://zazoreve:abcd1234@example.test/"
                                      << "http://example.test/";
    QTest::newRow("TLS") << "HTTPS://example.test:8443"
                         << "https://zazoreve:abcd1234@example.test:8443/"
                         << "https://example.test:8443/";
}

void FetchTest::bases() {
    QFETCH(QString, host);
    QFETCH(QString, content);
    QFETCH(QString, site);
    const ContentBases b = ContentBases::forHost(host, "abcd1234");
    QCOMPARE(b.content, content);
    QCOMPARE(b.site, site);
}

void FetchTest::bodyWhateverTheStatus_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("public text") << "logiciels/versions.txt" << QStringList{"orvanel/1.2.3.4"};
    QTest::newRow("404 page is content")
        << "gone.html" << QStringList{"<html>", "<body>Introuvable</body>", "</html>"};
    QTest::newRow("missing path gives the server's page")
        << "nothing/here.txt" << QStringList{"<html><body>404 Not Found</body></html>"};
    QTest::newRow("empty body") << "empty.txt" << QStringList();
}

void FetchTest::bodyWhateverTheStatus() {
    QFETCH(QString, path);
    QFETCH(QStringList, lines);
    QCOMPARE(readTextLines(FetchStream(m_bases.site + path)), lines);
}

void FetchTest::credentialsFromTheUrl() {
    // The site base carries no credentials: the server's 401 page comes back.
    const QByteArray refused = FetchStream(m_bases.site + "integral/quorvel/aN1.txt");
    QVERIFY(refused.contains("401"));
    QVERIFY(!refused.contains("Alsace"));
    QCOMPARE(readTextLines(FetchStream(m_bases.content + "integral/quorvel/aN1.txt")),
             (QStringList{"R01Alsace", "R02Anjou"}));
    // A wrong password is refused too.
    const ContentBases wrong = ContentBases::forHost(m_server.hostPort(), "zzzzzzzz");
    QVERIFY(!FetchStream(wrong.content + "integral/quorvel/aN1.txt").contains("Alsace"));
}

void FetchTest::redirectFollowed() {
    QCOMPARE(FetchStream(m_bases.site + "old/aN1.txt"), QByteArray("moved\r\n"));
}

void FetchTest::userAgentIsTheExecutableName() {
    FetchStream(m_bases.site + "empty.txt");
    QCOMPARE(m_server.lastUserAgent(), QString("test_fetch"));
}

void FetchTest::unreachablePortGivesEmptyBody() {
    int port = 0;
    {
        TestServer gone;
        port = gone.port();
    }
    const ContentBases dead = ContentBases::forHost(QString("127.0.0.1:%1").arg(port), kPassword);
    QVERIFY(FetchStream(dead.content + "integral/quorvel/aN1.txt").isEmpty());
    const JpegImage image = FetchJpeg(dead.content + "integral/quorvel/jpgmod/A01/x.jpg");
    QVERIFY(image.isEmpty());
    QCOMPARE(image.width(), 0);
    QCOMPARE(image.height(), 0);
}

void FetchTest::stalledBodyKeepsWhatArrived() {
    FetchLimits quick;
    quick.lowSpeedSeconds = 1;
    QElapsedTimer clock;
    clock.start();
    const QByteArray body = FetchStream(m_bases.site + "stall.txt", quick);
    QCOMPARE(body, bigBody(4000).left(2000));
    QVERIFY2(clock.elapsed() < 20000, "the stalled transfer was not abandoned");
}

void FetchTest::bodyCutShortKeepsWhatArrived() {
    QCOMPARE(FetchStream(m_bases.site + "cut.txt"), bigBody(4000).left(2000));
}

void FetchTest::jpegHeaderReadOnLoad() {
    const JpegImage image = FetchJpeg(m_bases.site + "plate.jpg");
    QCOMPARE(image.width(), 180);
    QCOMPARE(image.height(), 120);
    QCOMPARE(image.data(), m_jpeg);
    QCOMPARE(image.decodeRgb().size(), 180 * 120 * 3);
}

void FetchTest::jpegFromNonJpegBodyThrows() {
    QVERIFY_THROWS_EXCEPTION(JpegError, FetchJpeg(m_bases.site + "gone.html"));
    // Without credentials the protected plate is a 401 page, not a picture.
    QVERIFY_THROWS_EXCEPTION(JpegError, FetchJpeg(m_bases.site + "integral/quorvel/aN1.txt"));
}

void FetchTest::jpegFromEmptyBodyIsEmpty() {
    const JpegImage image = FetchJpeg(m_bases.site + "empty.txt");
    QVERIFY(image.isEmpty());
    QCOMPARE(image.width(), 0);
    QVERIFY(image.decodeRgb().isEmpty());
}

void FetchTest::truncatedJpegStillDecodes() {
    const JpegImage image = FetchJpeg(m_bases.site + "half.jpg");
    QCOMPARE(image.width(), 180);
    QCOMPARE(image.decodeRgb().size(), 180 * 120 * 3);
}

void FetchTest::deadlineEndsAnyWait_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kept"); // bytes kept at most
    QTest::newRow("never answers") << "silent.txt" << 0;
    QTest::newRow("half then silence") << "stall.txt" << 2000;
    // A byte every quarter second keeps the low-speed rule quiet for ever.
    QTest::newRow("drip") << "drip.txt" << 40;
}

void FetchTest::deadlineEndsAnyWait() {
    QFETCH(QString, path);
    QFETCH(int, kept);
    FetchLimits limits;
    limits.totalDeadline = std::chrono::milliseconds(1500);
    QElapsedTimer clock;
    clock.start();
    const FetchResult result = FetchStreamResult(m_bases.site + path, limits);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 1400 && took < 6000, qPrintable(QString::number(took)));
    QCOMPARE(result.end, FetchEnd::TimedOut);
    QVERIFY(result.body.size() <= kept);
    QCOMPARE(result.body, bigBody(4000).left(result.body.size()));
}

void FetchTest::progressToldWhileWaiting() {
    FetchLimits limits;
    limits.totalDeadline = std::chrono::milliseconds(2500);
    qint64 longestSilence = 0;
    int calls = 0;
    limits.onProgress = [&](const FetchProgress &p) {
        ++calls;
        longestSilence = qMax(longestSilence, p.silentMs);
        QCOMPARE(p.received, 0);
    };
    FetchStream(m_bases.site + "silent.txt", limits);
    QVERIFY(calls > 1);
    QVERIFY2(longestSilence >= 1500, qPrintable(QString::number(longestSilence)));
}

void FetchTest::endlessBodyStopsAtTheBound() {
    FetchLimits limits;
    limits.maxBodyBytes = 1 << 20;
    limits.textBounds = TextBounds(); // the bytes alone: this body is one endless line
    const FetchResult result = FetchStreamResult(m_bases.site + "endless.txt", limits);
    QCOMPARE(result.end, FetchEnd::TooLarge);
    QCOMPARE(result.body.size(), 1 << 20);
    QCOMPARE(result.body.left(4000), bigBody(4000));
    // A body exactly at the bound is whole.
    limits.maxBodyBytes = 4000;
    const FetchResult atBound = FetchStreamResult(m_bases.site + "cut.txt", limits);
    QCOMPARE(atBound.body, bigBody(4000).left(2000));
    QCOMPARE(atBound.end, FetchEnd::Failed);
    const FetchResult whole = FetchStreamResult(m_bases.site + "logiciels/versions.txt", limits);
    QCOMPARE(whole.end, FetchEnd::Complete);
}

void FetchTest::linesEndTheFetchPastTheirBounds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qsizetype>("maxLines");
    QTest::addColumn<qsizetype>("maxLineBytes");
    QTest::addColumn<FetchEnd>("end");

    // /lines.txt: 3000 lines of 9 bytes, CR LF; endless.txt: one line without end.
    QTest::newRow("lines at their bound")
        << "lines.txt" << qsizetype(3000) << qsizetype(9) << FetchEnd::Complete;
    QTest::newRow("one line too many")
        << "lines.txt" << qsizetype(2999) << qsizetype(-1) << FetchEnd::TooLarge;
    QTest::newRow("lines one byte too long")
        << "lines.txt" << qsizetype(-1) << qsizetype(8) << FetchEnd::TooLarge;
    QTest::newRow("endless line") << "endless.txt" << qsizetype(-1) << qsizetype(100000)
                                  << FetchEnd::TooLarge;
    QTest::newRow("no bounds") << "lines.txt" << qsizetype(-1) << qsizetype(-1)
                               << FetchEnd::Complete;
}

void FetchTest::linesEndTheFetchPastTheirBounds() {
    QFETCH(QString, path);
    QFETCH(qsizetype, maxLines);
    QFETCH(qsizetype, maxLineBytes);
    QFETCH(FetchEnd, end);
    FetchLimits limits;
    limits.textBounds = {maxLines, maxLineBytes};
    const FetchResult result = FetchStreamResult(m_bases.site + path, limits);
    QCOMPARE(result.end, end);
    if (end == FetchEnd::Complete)
        QCOMPARE(result.body.size(), 3000 * 11);
    else // ended soon after the bound, far short of the body bound
        QVERIFY2(result.body.size() < (1 << 20), qPrintable(QString::number(result.body.size())));
}

void FetchTest::jpegPastThePixelBoundIsEmpty_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a real plate") << 4500 << 3400 << true;
    QTest::newRow("at the bound") << 10000 << 10000 << true;
    QTest::newRow("just past it") << 10001 << 10000 << false;
    QTest::newRow("20,000 square") << 20000 << 20000 << false;
    QTest::newRow("65,500 square") << 65500 << 65500 << false;
}

void FetchTest::jpegPastThePixelBoundIsEmpty() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, kept);
    const QByteArray bomb = withDeclaredSize(m_jpeg, width, height);
    QVERIFY(!bomb.isEmpty());
    const JpegImage image = JpegImage::fromData(bomb);
    QCOMPARE(image.isEmpty(), !kept);
    QCOMPARE(image.width(), kept ? width : 0);
    QCOMPARE(image.height(), kept ? height : 0);
    if (!kept)
        QVERIFY(image.decodeRgb().isEmpty());
}

void FetchTest::jpegOfEndlessScansGivesUp() {
    const QByteArray fewScans = withRepeatedScan(3);
    const QByteArray manyScans = withRepeatedScan(2000);
    QVERIFY(!fewScans.isEmpty());
    // A few extra scans still decode; thousands are a corrupt stream.
    QCOMPARE(JpegImage::fromData(fewScans).decodeRgb().size(), 64 * 64 * 3);
    const JpegImage image = JpegImage::fromData(manyScans);
    QCOMPARE(image.width(), 64);
    QVERIFY_THROWS_EXCEPTION(JpegError, image.decodeRgb());
}

QTEST_GUILESS_MAIN(FetchTest)
#include "tst_fetch.moc"
