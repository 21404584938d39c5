// End to end: a generated site behind scripts/serve-site.sh (nginx), fetched
// the way the client fetches, then checked by `orvanel-site check`.
#include "site_fixture.h"

#include "content/content_bases.h"
#include "content/descrambler.h"
#include "content/fetch.h"
#include "content/fetch_many.h"
#include "content/text_lines.h"
#include "plates/grid_geometry.h"
#include "tests/support/test_server.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvanel;
using sitetest::plainLines;
using sitetest::readAll;
using sitetest::runSite;

namespace {

// Not the compiled-in default, so that --password is seen to matter.
const QString kPassword = QStringLiteral("t3stpw9x");

// The Content-Type header of a GET, with credentials when asked.
QByteArray contentType(int port, const QByteArray &path, bool withCredentials) {
    // Speaks raw HTTP/1.0 rather than going through the fetch code, so the header is seen exactly
    // as nginx sends it; an empty result means no connection or no Content-Type line.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!s.waitForConnected(5000))
        return {};
    // HTTP/1.0 makes nginx close the connection after the response, so the read loop below ends on
    // close instead of waiting for the timeout.
    QByteArray request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
    if (withCredentials)
        request += "Authorization: Basic " + ("zazoreve:" + kPassword.toUtf8()).toBase64() + "\r\n";
    s.write(request + "\r\n");
    QByteArray response;
    while (s.waitForReadyRead(5000))
        response += s.readAll();
    // Picks up bytes that were already buffered when waitForReadyRead gave up or saw the close.
    response += s.readAll();
    const QByteArray head = response.left(response.indexOf("\r\n\r\n"));
    // Header names are compared in lower case; the value comes from the original line, and
    // trimmed() drops the '\r' left by splitting on '\n'. "content-type:" is 13 characters, so
    // mid(13) starts at the value.
    for (const QByteArray &line : head.split('\n'))
        if (line.toLower().startsWith("content-type:"))
            return line.mid(13).trimmed();
    return {};
}

// Port 0 lets the system choose a free port; the probe is closed so that the server can bind it.
// Returns 0 when listening fails, which callers check with port > 0.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// True when something accepts a connection within one second; the tests use it both to see a
// server up and to see it gone.
bool portAnswers(int port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    return s.waitForConnected(1000);
}

} // namespace

// Each private slot is a test, and QtTest runs them in the order declared, which the tests rely
// on: initTestCase starts one nginx server that all of them share, and stopsCleanly must come last
// because it stops that server, leaving cleanupTestCase nothing to do.
class SiteServeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void contentNeedsCredentials();
    void fetchedIndexEqualsPlainLines_data();
    void fetchedIndexEqualsPlainLines();
    void publicFilesNeedNoCredentials();
    void plateImagesAreServed();
    void accessLogKeepsTheOrder();
    void platesOverHttp2AsOverHttp11();
    void contentTypes_data();
    void contentTypes();
    void busyPortIsRefused();
    void lifetimeEndsTheServer();
    void checkFindsNoProblem();
    void stopsCleanly();

private:
    QStringList accessLog() const;
    bool loggedLast(const QString &expected) const;
    void stopServer();

    // Owns every file the test writes; the generated site, the state directories and the
    // certificate go away with it.
    QTemporaryDir m_tmp;
    QString m_site;
    // The directory where the script keeps access.log and nginx.pid, both of which the tests read.
    QString m_state;
    QString m_host;
    int m_port = 0;
    int m_tlsPort = 0; // the same site over TLS, HTTP/2 offered
    QProcess m_server;
    // site is the base without credentials and content the base with them, as the 401 and 200
    // answers in the tests show.
    ContentBases m_bases;
};

void SiteServeTest::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_site = m_tmp.filePath("site");
    m_state = m_tmp.filePath("state");
    // A fixed seed makes every run serve the same generated site.
    const auto gen = runSite({"generate", m_site, "--seed", "3"});
    QVERIFY2(gen.exitCode == 0, gen.err.constData());

    m_port = freePort();
    QVERIFY(m_port > 0);
    m_host = QStringLiteral("127.0.0.1:%1").arg(m_port);
    m_bases = ContentBases::forHost(m_host, kPassword);

    // A certificate of this test's own for the TLS port, which the fetches
    // trust through SSL_CERT_FILE.
    const QString certificate = m_tmp.filePath("certificate.pem");
    const QString key = m_tmp.filePath("key.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", key, "-out", certificate});
    QVERIFY2(openssl.waitForFinished(30000) && openssl.exitCode() == 0,
             openssl.readAllStandardError().constData());
    // Set before any fetch, so every TLS fetch in this process trusts the certificate made above.
    qputenv("SSL_CERT_FILE", certificate.toLocal8Bit());
    // The probe for m_port has already been closed, so the system may offer the same port again;
    // loop until the two differ.
    do
        m_tlsPort = freePort();
    while (m_tlsPort == m_port);

    m_server.setProgram(QStringLiteral("bash"));
    m_server.setArguments({QStringLiteral(ORVANEL_SOURCE_DIR "/scripts/serve-site.sh"), "--root",
                           m_site, "--port", QString::number(m_port), "--password", kPassword,
                           "--state", m_state, "--tls-port", QString::number(m_tlsPort),
                           "--certificate", certificate, "--key", key,
                           // A safety net: the server ends by itself even if this test dies.
                           "--lifetime", "600"});
    // Keeps stdout apart so that the banner can be read without stderr mixed into it.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start();
    QVERIFY(m_server.waitForStarted(10000));
    QByteArray banner;
    QElapsedTimer t;
    t.start();
    // Waits for the first full line, for at most 30 seconds, in 500 ms steps, and stops early if
    // the script exits.
    while (!banner.contains('\n') && t.elapsed() < 30000 && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(500);
        banner += m_server.readAllStandardOutput();
    }
    // The banner must name the served root, the address and the log path exactly; on failure the
    // message shows the banner and stderr.
    QVERIFY2(banner.startsWith("Serving " + m_site.toUtf8() + " on http://" + m_host.toUtf8() +
                               "/ (log: " + m_state.toUtf8() + "/access.log)"),
             (banner + m_server.readAllStandardError()).constData());
    QVERIFY(portAnswers(m_port));
}

void SiteServeTest::cleanupTestCase() {
    stopServer();
}

void SiteServeTest::stopServer() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate(); // SIGTERM: the script stops nginx, then exits
    // Gives the script 15 seconds to shut nginx down before it is killed.
    if (!m_server.waitForFinished(15000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QStringList SiteServeTest::accessLog() const {
    // SkipEmptyParts drops the empty piece after the final newline, so last() is a real log line.
    return QString::fromUtf8(readAll(m_state + "/access.log")).split('\n', Qt::SkipEmptyParts);
}

// nginx writes a request's log line once the response has gone out, so the
// client may read the log first: wait a little for the line to appear.
bool SiteServeTest::loggedLast(const QString &expected) const {
    QString last;
    // Polls 100 times at 20 ms, about two seconds in all. Only the newest line is checked, so the
    // request of interest must be the most recent one.
    for (int i = 0; i < 100; ++i) {
        const QStringList log = accessLog();
        last = log.isEmpty() ? QString() : log.last();
        if (last.contains(expected))
            return true;
        QThread::msleep(20);
    }
    qWarning("last access log line: %s", qPrintable(last));
    return false;
}

void SiteServeTest::contentNeedsCredentials() {
    // The site base carries no credentials, so protected content must be refused.
    const QByteArray refused = FetchStream(m_bases.site + "integral/quorvel/aN1.txt");
    QVERIFY(refused.contains("401"));
    QVERIFY(loggedLast("\"GET /integral/quorvel/aN1.txt\" 401"));

    // A wrong password is refused as well.
    const ContentBases wrong = ContentBases::forHost(m_host, "qv7r2m4k");
    QVERIFY(FetchStream(wrong.content + "integral/quorvel/aN1.txt").contains("401"));
    QVERIFY(loggedLast("\"GET /integral/quorvel/aN1.txt\" 401"));

    // With credentials the body must match the file on disk byte for byte.
    const QByteArray fetched = FetchStream(m_bases.content + "integral/quorvel/aN1.txt");
    QCOMPARE(fetched, readAll(m_site + "/integral/quorvel/aN1.txt"));
    QVERIFY(loggedLast("\"GET /integral/quorvel/aN1.txt\" 200"));

    // The plain copies sit next to the served tree but are not served.
    FetchStream(m_bases.content + "plain/aN1.txt");
    // With credentials this still gives 404 rather than 401: the plain directory is not in the
    // served tree at all.
    QVERIFY(loggedLast("\"GET /plain/aN1.txt\" 404"));
}

void SiteServeTest::fetchedIndexEqualsPlainLines_data() {
    QTest::addColumn<QString>("file");
    for (const char *f :
         {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt", "aO2.txt", "aL1.txt", "aL2.txt"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void SiteServeTest::fetchedIndexEqualsPlainLines() {
    QFETCH(QString, file);
    // The served index files are scrambled; after descrambling, their lines must equal the plain
    // copies kept next to the site.
    QStringList lines = readTextLines(FetchStream(m_bases.content + "integral/quorvel/" + file));
    Descrambler().ANEX_Decoder(lines);
    const QStringList plain = plainLines(m_site, file);
    // Guards against passing by comparing two empty lists.
    QVERIFY(!plain.isEmpty());
    QCOMPARE(lines, plain);
}

void SiteServeTest::publicFilesNeedNoCredentials() {
    const QStringList versions =
        readTextLines(FetchStream(m_bases.site + "logiciels/versions.txt"));
    // At least two lines, one of which starts with "orvanel/".
    QVERIFY(versions.size() >= 2);
    QVERIFY(std::any_of(versions.begin(), versions.end(),
                        [](const QString &l) { return l.startsWith("orvanel/"); }));
    QVERIFY(loggedLast("\"GET /logiciels/versions.txt\" 200"));

    const QString dico = QString::fromUtf8(FetchStream(m_bases.site + "aides/dico/gloss_a.html"));
    QVERIFY(dico.contains("<meta charset=\"utf-8\">"));
    QVERIFY(dico.contains("Dictionnaire héraldique")); // UTF-8 arrived intact
    QVERIFY(loggedLast("\"GET /aides/dico/gloss_a.html\" 200"));

    // Register pages are not public.
    FetchStream(m_bases.site + "integral/quorvel/noms3/00/00001.html");
    // Without credentials this gives 401; the fetch with credentials then has to return the first
    // register page.
    QVERIFY(loggedLast("\"GET /integral/quorvel/noms3/00/00001.html\" 401"));
    const QString first =
        QString::fromUtf8(FetchStream(m_bases.content + "integral/quorvel/noms3/00/00001.html"));
    QVERIFY(first.contains("<title>Toutes les régions — page 1</title>"));
}

void SiteServeTest::plateImagesAreServed() {
    const QStringList n3 = plainLines(m_site, "aN3.txt");
    QVERIFY(!n3.isEmpty());
    // The plate code is 13 characters starting at index 3 of the first index line; its first three
    // characters name the subdirectory.
    const QString code = n3.first().mid(3, 13);
    const JpegImage thumb = FetchJpeg(m_bases.content + "integral/quorvel/jpgmod/" + code.left(3) +
                                      "/" + code + ".jpg");
    const JpegImage full = FetchJpeg(m_bases.content + "integral/quorvel/jpgorig/" + code.left(3) +
                                     "/" + code + ".jpg");
    // The thumbnail must fit its grid cells, and the full-size image must be at least 800 pixels
    // wide.
    QVERIFY(sitetest::thumbnailFitsItsCells(QSize(thumb.width(), thumb.height())));
    QVERIFY(full.width() >= 800);
    // Without credentials the body is an HTML page, which is no JPEG.
    QVERIFY_THROWS_EXCEPTION(JpegError, FetchJpeg(m_bases.site + "integral/quorvel/jpgmod/" +
                                                  code.left(3) + "/" + code + ".jpg"));
}

void SiteServeTest::accessLogKeepsTheOrder() {
    // Earlier tests' lines may still be on their way to the log, so the lines
    // of this test are picked out by a mark of their own, not by position.
    const QString mark = "order=" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const QStringList files = {"aO1.txt", "aN2.txt", "aL2.txt"};
    // The fetches run one after another, so the log has to list them in this order.
    for (const QString &f : files)
        FetchStream(m_bases.content + "integral/quorvel/" + f + "?" + mark);
    QStringList log;
    for (int i = 0; i < 100 && log.size() < files.size(); ++i) {
        log = accessLog().filter(mark);
        if (log.size() < files.size())
            QThread::msleep(20);
    }
    // The filter keeps only this test's lines, in log order, and there must be exactly one line
    // per fetch.
    QCOMPARE(log.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(log[i].contains("\"GET /integral/quorvel/" + files[i] + "?" + mark + "\" 200"),
                 qPrintable(log[i]));
}

// A names page of thumbnails and its first full-size plate, fetched as the
// plate screen fetches them: over TLS they come by HTTP/2 on one connection;
// from a server that speaks only HTTP/1.1 (nginx without TLS, the in-process
// test server) on connections of their own; the bytes the same every way.
void SiteServeTest::platesOverHttp2AsOverHttp11() {
    QStringList paths;
    const QStringList n3 = plainLines(m_site, "aN3.txt");
    // Several index lines can share one thumbnail, so duplicates are skipped; the loop stops at 24
    // distinct paths.
    for (const QString &line : n3) {
        const QString path = plates::thumbnailPath(line.mid(3, 13));
        if (!paths.contains(path))
            paths << path;
        if (paths.size() == 24)
            break;
    }
    paths << plates::fullSizePath(n3.first().mid(3, 13));
    // 24 thumbnails plus one full-size plate; this fails if the index has fewer than 24 distinct
    // thumbnails or if the full-size path repeats one of them.
    QCOMPARE(paths.size(), 25);

    // The in-process server holds the same bytes read from disk, so all three sources must deliver
    // identical bodies.
    testing::TestServer http11;
    for (const QString &path : paths)
        http11.setFile('/' + path, readAll(m_site + '/' + path), 200, "image/jpeg");
    const QString mark = "h2=" + QString::number(QDateTime::currentMSecsSinceEpoch());
    // In order: nginx over TLS, nginx without TLS, and the test server. Only the nginx URLs get
    // the mark, since the test server keeps its own request log.
    const std::pair<QString, QString> servers[] = {
        {ContentBases::forHost("https://127.0.0.1:" + QString::number(m_tlsPort), kPassword)
             .content,
         '?' + mark},
        {m_bases.content, '?' + mark},
        {ContentBases::forHost(http11.hostPort(), kPassword).content, QString()}};
    for (const auto &[base, query] : servers) {
        // A new fetcher for each server, so no connection is carried over from one server to the
        // next.
        ConcurrentFetcher fetcher;
        QStringList urls;
        for (const QString &path : paths)
            urls << base + path + query;
        QList<FetchedBody> got;
        fetcher.fetchAll(urls, [&got](int, const FetchedBody &r) { got << r; });
        // Every URL must report back once, complete, with the bytes of its file.
        QCOMPARE(got.size(), paths.size());
        for (int k = 0; k < paths.size(); ++k) {
            QVERIFY2(got[k].complete, qPrintable(urls[k]));
            QVERIFY2(got[k].body == readAll(m_site + '/' + paths[k]), qPrintable(urls[k]));
        }
    }
    // The test server must have seen exactly one request per path.
    QCOMPARE(http11.requestLog().size(), paths.size());

    // nginx's log: the protocol and the connection of each request.
    QStringList log;
    // Both nginx servers write to the same log: 25 marked lines over TLS plus 25 without, 50 in
    // all.
    for (int i = 0; i < 100 && log.size() < 2 * paths.size(); ++i) {
        log = accessLog().filter(mark);
        if (log.size() < 2 * paths.size())
            QThread::msleep(20);
    }
    QCOMPARE(log.size(), 2 * paths.size());
    QSet<QString> http2Connections, http11Connections;
    for (const QString &line : log) {
        QVERIFY2(line.contains("\" 200 "), qPrintable(line));
        // The parsing takes the last field of a log line as its connection and the field before it
        // as its protocol.
        const QStringList fields = line.split(' ');
        (fields.at(fields.size() - 2) == "HTTP/2.0" ? http2Connections : http11Connections)
            .insert(fields.last());
        QVERIFY2(fields.at(fields.size() - 2) == "HTTP/2.0" ||
                     fields.at(fields.size() - 2) == "HTTP/1.1",
                 qPrintable(line));
    }
    // Exactly the 25 TLS requests used HTTP/2, and all of them shared one connection, while the
    // plain HTTP/1.1 requests were spread over more than one.
    QCOMPARE(log.filter(" HTTP/2.0 ").size(), paths.size());
    QCOMPARE(http2Connections.size(), 1);
    QVERIFY2(http11Connections.size() > 1, qPrintable(QString::number(http11Connections.size())));
}

void SiteServeTest::contentTypes_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("credentials");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("index file") << QByteArray("/integral/quorvel/aN3.txt") << true
                                << QByteArray("text/plain");
    QTest::newRow("versions") << QByteArray("/logiciels/versions.txt") << false
                              << QByteArray("text/plain");
    QTest::newRow("register page") << QByteArray("/integral/quorvel/noms3/00/00001.html") << true
                                   << QByteArray("text/html; charset=utf-8");
    QTest::newRow("public page") << QByteArray("/demo/duva/ser_armoriaux.html") << false
                                 << QByteArray("text/html; charset=utf-8");
    // value(0) gives an empty string instead of failing when the index is empty.
    const QString code = plainLines(m_site, "aN3.txt").value(0).mid(3, 13);
    QTest::newRow("thumbnail")
        << ("/integral/quorvel/jpgmod/" + code.left(3) + "/" + code + ".jpg").toUtf8() << true
        << QByteArray("image/jpeg");
}

void SiteServeTest::contentTypes() {
    QFETCH(QByteArray, path);
    QFETCH(bool, credentials);
    QFETCH(QByteArray, type);
    QCOMPARE(contentType(m_port, path, credentials), type);
}

void SiteServeTest::busyPortIsRefused() {
    // The port already serves this site: a second server must not claim it.
    QProcess second;
    // No password and no TLS port: the script only has to reach its check on the busy port.
    second.start("bash", {ORVANEL_SOURCE_DIR "/scripts/serve-site.sh", "--root", m_site, "--port",
                          QString::number(m_port), "--state", m_tmp.filePath("second"),
                          "--lifetime", "30"});
    QVERIFY(second.waitForFinished(30000));
    // Exit code 1, and no banner, means the script refused the port.
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(!second.readAllStandardOutput().contains("Serving"));
    QVERIFY(portAnswers(m_port)); // the first one still serves
}

void SiteServeTest::lifetimeEndsTheServer() {
    const int port = freePort();
    QVERIFY(port > 0);
    const QString state = m_tmp.filePath("short");
    QProcess brief;
    brief.start("bash", {ORVANEL_SOURCE_DIR "/scripts/serve-site.sh", "--root", m_site, "--port",
                         QString::number(port), "--state", state, "--lifetime", "2"});
    // The first output is the banner, printed once nginx is running.
    QVERIFY(brief.waitForReadyRead(20000));
    QVERIFY(brief.readAllStandardOutput().startsWith("Serving "));
    QVERIFY(portAnswers(port));
    QVERIFY(brief.waitForFinished(20000));
    QCOMPARE(brief.exitStatus(), QProcess::NormalExit);
    QCOMPARE(brief.exitCode(), 0);
    // After exiting on its own, the script must have freed the port and removed the pid file.
    QVERIFY(!portAnswers(port));
    QVERIFY(!QFileInfo::exists(state + "/nginx.pid"));
}

void SiteServeTest::checkFindsNoProblem() {
    // The site checker goes through the running server with the same host and password as the
    // client uses.
    const auto r = runSite({"check", "--host", m_host, "--password", kPassword}, 300000);
    QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
}

void SiteServeTest::stopsCleanly() {
    // Read before stopping, because stopping removes the file; the pid is used afterwards to check
    // that nginx itself is gone.
    const QByteArray pid = readAll(m_state + "/nginx.pid").trimmed();
    QVERIFY(!pid.isEmpty());
    stopServer();
    QCOMPARE(m_server.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_server.exitCode(), 0);
    QVERIFY(!portAnswers(m_port));
    QVERIFY(!QFileInfo::exists(m_state + "/nginx.pid"));
    // On Linux, /proc/<pid> exists only while that process is alive.
    QVERIFY(!QFileInfo::exists("/proc/" + QString::fromLatin1(pid)));
}

// QtTest's main function with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(SiteServeTest)
#include "tst_site_serve.moc"
