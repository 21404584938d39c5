// Fetch times of one plate page: 24 thumbnails of a generated site plus the
// first plate's two detail images, served by the in-process test server with
// and without a delay per answer.
//
//   orvanel-bench-plates SITE_DIR [RUNS] [DELAY_MS] [HOST:PORT PASSWORD [TLS_HOST:PORT]]
//
// SITE_DIR is a site written by `orvanel-site generate`. For each delay
// (DELAY_MS, default 30, then 0 on plain loopback) it prints the median of
// RUNS (default 7) of: the one-by-one fetch on a fresh connection each (the
// baseline), the concurrent first build (new connections, empty cache), a
// build on kept connections with an empty cache (a page not seen yet), and
// the rebuild from the cache. Every build reads each JPEG header and decodes
// each picture once, as the grid does. With HOST:PORT and PASSWORD, the same
// page again from that server (nginx serving SITE_DIR, see run.sh), and with
// TLS_HOST:PORT over TLS from the same server, which offers HTTP/2: the page
// on one connection. Then the TurboJPEG cost per thumbnail.
#include "content/content_bases.h"
#include "content/fetch.h"
#include "content/fetch_many.h"
#include "content/image_cache.h"
#include "plates/grid_geometry.h"
#include "tests/support/test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace orvanel;
using orvanel::testing::TestServer;

namespace {

constexpr int kPageSize = 24;
const QString kPassword = QStringLiteral("bench123");

double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What the grid does with a picture once it has its bytes.
long long g_pixels = 0;
int g_wide = 0;
void useJpeg(const QByteArray &body) {
    try {
        const JpegImage image = JpegImage::fromData(body);
        g_pixels += image.decodeRgb().size();
        if (plates::isWideThumbnail(image.width()))
            ++g_wide;
    } catch (const JpegError &) {
    }
}

struct Page {
    QStringList thumbnails; // URLs
    QString fullSize;       // first plate's
};

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Page makePage(const ContentBases &bases, const QStringList &codes) {
    Page page;
    for (const QString &code : codes)
        page.thumbnails.append(bases.content + plates::thumbnailPath(code));
    page.fullSize = bases.content + plates::fullSizePath(codes[0]);
    return page;
}

// The four builds of one page against one server; `requests` (may be empty)
// counts the requests the server has seen.
void measure(const QString &label, const Page &page, int runs,
             const std::function<int()> &requests) {
    std::printf("\n%s\n", qPrintable(label));
    // One-by-one, a fresh connection each: thumbnails, then the detail's two.
    const double baseline = medianMs(runs, nullptr, [&] {
        for (const QString &url : page.thumbnails)
            useJpeg(FetchJpeg(url).data());
        useJpeg(FetchJpeg(page.thumbnails[0]).data());
        useJpeg(FetchJpeg(page.fullSize).data());
    });

    // Concurrent: the detail's full-size image rides in the same batch, the
    // detail's thumbnail comes from the cache.
    QStringList batch = page.thumbnails;
    batch.append(page.fullSize);
    std::vector<double> firstShown; // when the first thumbnail could be drawn
    const auto build = [&](ConcurrentFetcher &fetcher) {
        QElapsedTimer t;
        t.start();
        fetcher.fetchAll(batch, [&](int k, const FetchedBody &r) {
            useJpeg(r.body);
            if (k == 0)
                firstShown.push_back(double(t.nsecsElapsed()) / 1e6);
        });
        useJpeg(fetcher.fetch(page.thumbnails[0]).body);
    };

    std::unique_ptr<ImageCache> cache;
    std::unique_ptr<ConcurrentFetcher> fetcher;
    const auto fresh = [&] {
        fetcher.reset();
        cache = std::make_unique<ImageCache>();
        fetcher = std::make_unique<ConcurrentFetcher>(cache.get());
    };
    const double first = medianMs(runs, fresh, [&] { build(*fetcher); });
    std::sort(firstShown.begin(), firstShown.end());
    const double firstThumbnail = firstShown[firstShown.size() / 2];
    // Kept connections, nothing cached: a page not shown before.
    const double warm = medianMs(
        runs, [&] { cache->clear(); }, [&] { build(*fetcher); });
    build(*fetcher);
    const int before = requests ? requests() : 0;
    const double rebuild = medianMs(runs, nullptr, [&] { build(*fetcher); });
    const QString rebuildRequests =
        requests ? QStringLiteral(", %1 requests").arg(requests() - before) : QString();

    std::printf("  one-by-one, fresh connections (baseline)  %8.1f ms\n", baseline);
    std::printf("  concurrent first build                    %8.1f ms  (x%.1f; first "
                "thumbnail at %.1f ms)\n",
                first, baseline / first, firstThumbnail);
    std::printf("  concurrent, kept connections, no cache    %8.1f ms  (x%.1f)\n", warm,
                baseline / warm);
    std::printf("  rebuild from the cache                    %8.1f ms  (x%.1f%s)\n", rebuild,
                baseline / rebuild, qPrintable(rebuildRequests));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s SITE_DIR [RUNS] [DELAY_MS] [HOST:PORT PASSWORD [TLS_HOST:PORT]]\n",
                     argv[0]);
        return 2;
    }
    const QString site = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const int delay = argc > 3 ? std::max(0, atoi(argv[3])) : 30;
    // Optionally the same page from a real server of the same site.
    const QString nginxHost = argc > 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString nginxPassword = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    const QString tlsHost = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString();

    // The first 24 plate codes of the site, in name order.
    QStringList codes;
    QDirIterator it(site + "/integral/quorvel/jpgmod", {"*.jpg"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        codes.append(QFileInfo(it.next()).completeBaseName());
    codes.sort();
    if (codes.size() < kPageSize) {
        std::fprintf(stderr, "%s: fewer than %d thumbnails under %s\n", argv[0], kPageSize,
                     qPrintable(site));
        return 2;
    }
    codes = codes.mid(0, kPageSize);

    QList<QByteArray> thumbnailBodies;
    qint64 thumbnailBytes = 0;
    for (const QString &code : codes) {
        thumbnailBodies.append(readFile(site + '/' + plates::thumbnailPath(code)));
        thumbnailBytes += thumbnailBodies.last().size();
    }
    const QByteArray fullBody = readFile(site + '/' + plates::fullSizePath(codes[0]));
    std::printf("page: %d thumbnails (%lld KB), first full-size image %lld KB; median of %d runs\n",
                kPageSize, thumbnailBytes / 1024, qint64(fullBody.size()) / 1024, runs);

    TestServer server;
    server.requireAuth("/integral/", "zazoreve", kPassword);
    for (int i = 0; i < kPageSize; ++i)
        server.setFile('/' + plates::thumbnailPath(codes[i]), thumbnailBodies[i], 200,
                       "image/jpeg");
    server.setFile('/' + plates::fullSizePath(codes[0]), fullBody, 200, "image/jpeg");
    const Page local = makePage(ContentBases::forHost(server.hostPort(), kPassword), codes);
    const auto requests = [&] { return int(server.requestLog().size()); };

    for (const int d : {delay, 0}) {
        server.setAnswerDelay(d);
        measure(d > 0 ? QStringLiteral("test server, answers delayed by %1 ms").arg(d)
                      : QStringLiteral("test server on loopback, no delay"),
                local, runs, requests);
    }
    if (!nginxHost.isEmpty())
        measure(QStringLiteral("nginx on %1").arg(nginxHost),
                makePage(ContentBases::forHost(nginxHost, nginxPassword), codes), runs, nullptr);
    if (!tlsHost.isEmpty())
        measure(QStringLiteral("nginx over TLS on %1, HTTP/2 offered").arg(tlsHost),
                makePage(ContentBases::forHost("https://" + tlsHost, nginxPassword), codes), runs,
                nullptr);

    // TurboJPEG per thumbnail, apart from any fetch: the median of single
    // calls, so that a time slice lost to another process does not count.
    const auto medianUs = [](int rounds, const std::function<void()> &work) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            work();
            times.push_back(double(t.nsecsElapsed()) / 1e3);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    int next = 0;
    const double headerUs =
        medianUs(1200, [&] { (void)JpegImage::fromData(thumbnailBodies[next++ % kPageSize]); });
    next = 0;
    const double decodeUs = medianUs(1200, [&] {
        g_pixels += JpegImage::fromData(thumbnailBodies[next++ % kPageSize]).decodeRgb().size();
    });
    const double fullUs =
        medianUs(25, [&] { g_pixels += JpegImage::fromData(fullBody).decodeRgb().size(); });
    std::printf("\nTurboJPEG per thumbnail (median): header %.1f us, header + decode %.1f us; "
                "full-size header + decode %.1f ms\n",
                headerUs, decodeUs, fullUs / 1e3);
    std::printf("(%d wide thumbnails seen, %lld bytes decoded)\n", g_wide, g_pixels);
    return 0;
}
