// Fetch times of one plate page: 24 thumbnails of a generated site plus the
// first plate's two detail images, served by the in-process test server with
// and without a delay per answer.
//
//   orvanel-bench-plates SITE_DIR [RUNS] [DELAY_MS]
//
// SITE_DIR is a site written by `orvanel-site generate`. For each delay
// (DELAY_MS, default 30, then 0 on plain loopback) it prints the median of
// RUNS (default 7) of: the one-by-one fetch on a fresh connection each (the
// baseline), the concurrent first build (new connections, empty cache), a
// build on kept connections with an empty cache (a page not seen yet), and
// the rebuild from the cache. Every build reads each JPEG header and decodes
// each picture once, as the grid does. Then the TurboJPEG cost per thumbnail.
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

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SITE_DIR [RUNS] [DELAY_MS]\n", argv[0]);
        return 2;
    }
    const QString site = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const int delay = argc > 3 ? std::max(0, atoi(argv[3])) : 30;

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

    TestServer server;
    server.requireAuth("/integral/", "zazoreve", kPassword);
    const ContentBases bases = ContentBases::forHost(server.hostPort(), kPassword);
    Page page;
    QList<QByteArray> thumbnailBodies;
    qint64 thumbnailBytes = 0;
    for (const QString &code : codes) {
        const QByteArray body = readFile(site + '/' + plates::thumbnailPath(code));
        server.setFile('/' + plates::thumbnailPath(code), body, 200, "image/jpeg");
        thumbnailBodies.append(body);
        thumbnailBytes += body.size();
        page.thumbnails.append(bases.content + plates::thumbnailPath(code));
    }
    const QByteArray fullBody = readFile(site + '/' + plates::fullSizePath(codes[0]));
    server.setFile('/' + plates::fullSizePath(codes[0]), fullBody, 200, "image/jpeg");
    page.fullSize = bases.content + plates::fullSizePath(codes[0]);

    std::printf("page: %d thumbnails (%lld KB), first full-size image %lld KB; median of %d runs\n",
                kPageSize, thumbnailBytes / 1024, qint64(fullBody.size()) / 1024, runs);

    // One-by-one, a fresh connection each: thumbnails, then the detail's two.
    const auto oneByOne = [&] {
        for (const QString &url : page.thumbnails)
            useJpeg(FetchJpeg(url).data());
        useJpeg(FetchJpeg(page.thumbnails[0]).data());
        useJpeg(FetchJpeg(page.fullSize).data());
    };
    // Concurrent: the detail's full-size image rides in the same batch, the
    // detail's thumbnail comes from the cache.
    QStringList batch = page.thumbnails;
    batch.append(page.fullSize);
    std::vector<double> firstShown; // when the first thumbnail could be drawn
    const auto concurrent = [&](ConcurrentFetcher &fetcher) {
        QElapsedTimer t;
        t.start();
        fetcher.fetchAll(batch, [&](int k, const FetchedBody &r) {
            useJpeg(r.body);
            if (k == 0)
                firstShown.push_back(double(t.nsecsElapsed()) / 1e6);
        });
        useJpeg(fetcher.fetch(page.thumbnails[0]).body);
    };
    const auto medianFirstShown = [&] {
        std::sort(firstShown.begin(), firstShown.end());
        const double m = firstShown.empty() ? 0 : firstShown[firstShown.size() / 2];
        firstShown.clear();
        return m;
    };

    for (const int d : {delay, 0}) {
        server.setAnswerDelay(d);
        std::printf("\n%s\n", d > 0 ? qPrintable(QStringLiteral("answers delayed by %1 ms").arg(d))
                                    : "loopback, no delay");
        const double baseline = medianMs(runs, nullptr, oneByOne);

        ImageCache *cache = nullptr;
        ConcurrentFetcher *fetcher = nullptr;
        const auto fresh = [&] {
            delete fetcher;
            delete cache;
            cache = new ImageCache;
            fetcher = new ConcurrentFetcher(cache);
        };
        firstShown.clear();
        const double first = medianMs(runs, fresh, [&] { concurrent(*fetcher); });
        const double firstThumbnail = medianFirstShown();
        // Kept connections, nothing cached: a page not shown before.
        const double warm = medianMs(
            runs, [&] { cache->clear(); }, [&] { concurrent(*fetcher); });
        concurrent(*fetcher);
        server.clearLog();
        const double rebuild = medianMs(runs, nullptr, [&] { concurrent(*fetcher); });
        const qsizetype rebuildRequests = server.requestLog().size();
        delete fetcher;
        delete cache;

        std::printf("  one-by-one, fresh connections (baseline)  %8.1f ms\n", baseline);
        std::printf("  concurrent first build                    %8.1f ms  (x%.1f; first "
                    "thumbnail at %.1f ms)\n",
                    first, baseline / first, firstThumbnail);
        std::printf("  concurrent, kept connections, no cache    %8.1f ms  (x%.1f)\n", warm,
                    baseline / warm);
        std::printf(
            "  rebuild from the cache                    %8.1f ms  (x%.1f, %lld requests)\n",
            rebuild, baseline / rebuild, (long long)rebuildRequests);
    }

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
