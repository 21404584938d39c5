// Times the names grid build (24 thumbnails, 8 columns, "3" lines, plus the
// first plate's two images): first build (new connections, empty cache) and
// rebuild (a resize), the image service's concurrent fetcher with its cache
// beside the one-by-one baseline (one_by_one_fetch.h), from the in-process
// test server on loopback and with 30 ms per answer, and, given a served demo
// site, from nginx on its first names page; then the region change "Toutes
// les régions" with 150,000 names, the grid's downloads apart. The baseline
// asks for the grid's list as the service would, one URL after the other:
// the first plate's full-size image is fetched in the build, then again for
// the detail panel, as nothing is kept.
//
//   bench_plate_grid [RUNS] [SITE_DIR HOST:PORT PASSWORD]
//
// Each figure is the median of RUNS (default 5) builds, each with a grid and
// an image service of its own. SITE_DIR is the site that nginx serves at
// HOST:PORT (run.sh).
#include "bench/plates/one_by_one_fetch.h"
#include "browse/plate_filters.h"
#include "content/content_bases.h"
#include "index/index_data.h"
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_images.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/jpeg_fixture.h"
#include "tests/support/test_server.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace orvanel;

namespace {

constexpr int kPlates = 60; // two pages of 24 and a third begun
const QString kPassword = QStringLiteral("bench7pw");

QString code(int i) {
    return QStringLiteral("A01") + QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

PlateRows rows() {
    PlateRows r;
    for (int i = 0; i < kPlates; ++i)
        r.append(code(i), QStringLiteral("Nom %1").arg(i), QString());
    return r;
}

// JPEGs of the demo site's narrow plates: an 110 x 129 thumbnail, 800 x 940 in full.
void serve(testing::TestServer &server) {
    const QByteArray thumb = test::encodeJpeg(test::platePicture(110, 129));
    const QByteArray full = test::encodeJpeg(test::platePicture(800, 940));
    for (int i = 0; i < kPlates; ++i) {
        server.setFile("/integral/quorvel/jpgmod/A01/" + code(i) + ".jpg", thumb, 200,
                       "image/jpeg");
        server.setFile("/integral/quorvel/jpgorig/A01/" + code(i) + ".jpg", full, 200,
                       "image/jpeg");
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct GridTimes {
    double first = 0;   // median first build
    double rebuild = 0; // median rebuild right after it
    int thumbnails = 0;
    int wide = 0;
    int rebuildRequests = -1; // requests the last rebuild made (-1: not counted)
};

// `runs` times: a new grid and image service (no connection, empty cache),
// two builds of page 1, the second once the service is idle. `fetching` replaces the service's
// fetcher when not empty. `requests` (may be empty) counts the requests the server has seen.
GridTimes timeGrid(const PlateImages::FetchInOrder &fetching, const QString &contentBase,
                   const PlateRows &r, const zNrrn &registers, int runs,
                   const std::function<int()> &requests) {
    std::vector<double> first, rebuild;
    GridTimes out;
    for (int k = 0; k < runs; ++k) {
        test::GridScreen screen(contentBase);
        screen.images.setFetchInOrder(fetching);
        PlateGrid *grid = screen.grid;
        PlateDetail *detail = screen.detail;
        QApplication::processEvents();
        int before = 0;
        for (std::vector<double> *times : {&first, &rebuild}) {
            // The next page's prefetch ends before the rebuild is counted.
            while (screen.images.isPrefetching())
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            before = requests ? requests() : 0;
            QElapsedTimer t;
            t.start();
            grid->N2_Affichage(r, 1, 3, registers);
            times->push_back(t.nsecsElapsed() / 1e6);
        }
        if (requests)
            out.rebuildRequests = requests() - before;
        out.thumbnails = int(grid->thumbnails().size());
        out.wide = int(
            std::count_if(grid->thumbnails().begin(), grid->thumbnails().end(),
                          [](const Thumbnail *t) { return plates::isWideThumbnail(t->width()); }));
        if (out.thumbnails != 24 ||
            detail->findChild<PlateImage *>(QStringLiteral("imlivre"))->pictureSize().isEmpty()) {
            std::fprintf(stderr,
                         "bench_plate_grid: the build showed %d thumbnails and no "
                         "full-size image: is the server serving the plates?\n",
                         out.thumbnails);
            std::exit(1);
        }
    }
    out.first = median(first);
    out.rebuild = median(rebuild);
    return out;
}

void printGrid(const char *label, const QString &contentBase, const PlateRows &r,
               const zNrrn &registers, int runs, const std::function<int()> &requests = {}) {
    const GridTimes base =
        timeGrid(bench::fetchOneByOne, contentBase, r, registers, runs, requests);
    const GridTimes conc = timeGrid({}, contentBase, r, registers, runs, requests);
    const QString asked = conc.rebuildRequests < 0
                              ? QString()
                              : QStringLiteral(", rebuild asked %1 of the server (one-by-one %2)")
                                    .arg(conc.rebuildRequests)
                                    .arg(base.rebuildRequests);
    std::printf("%-22s one-by-one: first %7.1f ms, rebuild %7.1f ms | concurrent+cache: first "
                "%6.1f ms, rebuild %6.1f ms (%d thumbnails, %d wide%s)\n",
                label, base.first, base.rebuild, conc.first, conc.rebuild, conc.thumbnails,
                conc.wide, qPrintable(asked));
}

void testServerFigures(const char *label, int delayMs, int runs) {
    testing::TestServer server;
    serve(server);
    server.setAnswerDelay(delayMs);
    const ContentBases bases = ContentBases::forHost(server.hostPort(), kPassword);
    const zNrrn registers = {{QStringLiteral("R01"), QStringLiteral("A01"), QStringLiteral("Reg")}};
    printGrid(label, bases.content, rows(), registers, runs,
              [&server] { return int(server.requestLog().size()); });
}

// One run's first build of page 1 and build of page 2 once the service is
// idle (its prefetch, if any, done).
struct PageTimes {
    std::vector<double> first, next;
};

void timePages(PageTimes &out, test::GridScreen &screen, const PlateRows &r,
               const zNrrn &registers) {
    QElapsedTimer t;
    t.start();
    screen.grid->N2_Affichage(r, 1, 3, registers);
    out.first.push_back(t.nsecsElapsed() / 1e6);
    QElapsedTimer wait;
    wait.start();
    while (screen.images.isPrefetching() && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    t.restart();
    screen.grid->N2_Affichage(r, 2, 3, registers);
    out.next.push_back(t.nsecsElapsed() / 1e6);
    if (screen.grid->thumbnails().size() != 24) {
        std::fprintf(stderr, "bench_plate_grid: page 2 showed %d thumbnails\n",
                     int(screen.grid->thumbnails().size()));
        std::exit(1);
    }
}

// The names page through a server answering each request after 30 ms: the
// one-by-one baseline, the service as it was (8 connections, no prefetch)
// and as it is (a connection per image of the page, the next page
// prefetched), in the same run.
void twoRoundTripsFigures(int runs) {
    testing::TestServer server;
    serve(server);
    server.setAnswerDelay(30);
    const QString base = ContentBases::forHost(server.hostPort(), kPassword).content;
    const zNrrn registers = {{QStringLiteral("R01"), QStringLiteral("A01"), QStringLiteral("Reg")}};
    const PlateRows r = rows();
    ConcurrentFetchLimits before;
    before.maxTransfers = 8;
    PageTimes oneByOne, was, now;
    for (int k = 0; k < runs; ++k) {
        {
            test::GridScreen screen(base);
            screen.images.setFetchInOrder(bench::fetchOneByOne);
            timePages(oneByOne, screen, r, registers);
        }
        {
            // The service's former fetching: its cache, 8 transfers at once,
            // nothing ahead (a replaced policy prefetches nothing).
            test::GridScreen screen(base);
            ImageCache cache;
            ConcurrentFetcher fetcher(&cache, before);
            screen.images.setFetchInOrder(
                [&](const QStringList &urls, const PlateImages::Delivery &deliver) {
                    fetcher.fetchAll(urls, deliver);
                });
            timePages(was, screen, r, registers);
        }
        {
            test::GridScreen screen(base);
            timePages(now, screen, r, registers);
        }
    }
    std::printf("30 ms per answer, median of %d: one-by-one first build %.1f ms, next page "
                "%.1f ms | before (8 connections, no prefetch) first build %.1f ms, next page "
                "%.1f ms | now first build %.1f ms, next page %.1f ms\n",
                runs, median(oneByOne.first), median(oneByOne.next), median(was.first),
                median(was.next), median(now.first), median(now.next));
    std::printf("plates at 30 ms: one-by-one %.0f ms, first build %.0f ms, next page %.0f ms\n",
                median(oneByOne.first), median(now.first), median(now.next));
}

QStringList plainLines(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first names page of the demo site ("Toutes les régions"), as nginx serves it.
void nginxFigures(const QString &site, const QString &hostPort, const QString &password, int runs) {
    const QStringList n2 = plainLines(site + QStringLiteral("/plain/aN2.txt"));
    const QStringList n3 = plainLines(site + QStringLiteral("/plain/aN3.txt"));
    if (n2.isEmpty() || n3.size() < kPlates) {
        std::fprintf(stderr, "bench_plate_grid: no demo index under %s/plain\n", qPrintable(site));
        std::exit(2);
    }
    zNrrn registers;
    for (const QString &l : n2)
        registers.append({l.left(3), l.mid(3, 3), l.mid(6)});
    PlateRows r;
    const QString separator = QStringLiteral("¤");
    for (const QString &l : n3.mid(0, kPlates)) {
        const QString rest = l.mid(16);
        const qsizetype cut = rest.indexOf(separator);
        r.append(l.mid(3, 13), rest.left(cut), cut < 0 ? QString() : rest.mid(cut + 1));
    }
    const QString label = QStringLiteral("nginx %1:").arg(hostPort);
    printGrid(qPrintable(label), ContentBases::forHost(hostPort, password).content, r, registers,
              runs);
}

void regionFigures() {
    IndexData data;
    const int n = 150000;
    for (int g = 1; g <= 60; ++g)
        data.ChargeN02.append({QStringLiteral("R%1").arg(g % 12, 2, 10, QLatin1Char('0')),
                               QStringLiteral("A%1").arg(g, 2, 10, QLatin1Char('0')),
                               QStringLiteral("Registre %1").arg(g)});
    for (int j = 0; j < n; ++j) {
        const QString gis = QStringLiteral("A%1").arg(j % 60 + 1, 2, 10, QLatin1Char('0'));
        data.tsN1 << QStringLiteral("001");
        data.tsN2 << gis;
        data.tsN3 << gis + QStringLiteral("%1").arg(j, 10, 10, QLatin1Char('0'));
        data.tsN4 << QStringLiteral("Nom numéro %1").arg(j);
        data.tsN5 << QString();
    }
    // Corse has no register here.
    data.tsRN1 = {QStringLiteral("R99")};
    data.regionNames = {QStringLiteral("Corse")};
    int shown = 0;
    qsizetype shownPlates = 0;
    // On screen, as on the plate screen: a shown drop-down does more than a hidden one.
    NamesPlateFilter filter([&](const PlateRows &plates, int) {
        ++shown;
        shownPlates = plates.size();
    });
    filter.resize(900, 120);
    QToolButton previous, next;
    filter.bindPlateScreen({[] { return 24; }, [](int) {}, &previous, &next});
    filter.takeFirstState(data);
    filter.show();
    QApplication::processEvents();
    auto *cbN21 = filter.findChild<QComboBox *>(QStringLiteral("cbN21"));
    auto *cbN23 = filter.findChild<QComboBox *>(QStringLiteral("cbN23"));

    // Between two runs the empty region empties the lists, so that each run
    // really fills cbN22 and cbN23 again.
    std::vector<double> times, withEvents;
    for (int k = 0; k < 5; ++k) {
        cbN21->setCurrentIndex(1);
        filter.cbN21change();
        if (cbN23->count() != 0) {
            std::fprintf(stderr, "bench_plate_grid: Corse should hold no name\n");
            std::exit(1);
        }
        QApplication::processEvents();
        cbN21->setCurrentIndex(0);
        const int before = shown;
        QElapsedTimer t;
        t.start();
        filter.cbN21change();
        const double ms = t.nsecsElapsed() / 1e6;
        // What the change left for the event loop (layout, repaint) counts too.
        QApplication::processEvents();
        withEvents.push_back(t.nsecsElapsed() / 1e6);
        if (shown != before + 1 || shownPlates != n || cbN23->count() != n) {
            std::fprintf(stderr,
                         "bench_plate_grid: cbN21change filled %d names, showed %lld "
                         "plates: nothing measured\n",
                         cbN23->count(), qint64(shownPlates));
            std::exit(1);
        }
        times.push_back(ms);
    }
    const double firstRun = times.front();
    std::printf("cbN21change \"Toutes les régions\" (%d names into cbN23, grid apart): median of 5 "
                "%.1f ms (first %.1f, slowest %.1f), %.1f ms with the events it leaves; cbN23 "
                "holds %d, the grid was given %lld plates\n",
                n, median(times), firstRun, *std::max_element(times.begin(), times.end()),
                median(withEvents), cbN23->count(), qint64(shownPlates));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    testServerFigures("loopback:", 0, runs);
    testServerFigures("30 ms per answer:", 30, runs);
    if (argc > 4)
        nginxFigures(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]), runs);
    regionFigures();
    // Last, so that a script reads its final line.
    twoRoundTripsFigures(runs);
    return 0;
}
