// Times the names grid build (24 thumbnails, 8 columns, "3" lines, plus the
// first plate's two images): first build and rebuild (a resize), concurrent
// with the cache beside the one-by-one baseline, on loopback and with 30 ms
// per answer; then the region change "Toutes les régions" with 150,000
// names, the grid's downloads apart.
#include "browse/plate_filters.h"
#include "content/content_bases.h"
#include "index/index_data.h"
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "tests/plates/jpeg_fixture.h"
#include "tests/support/test_server.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QToolButton>

#include <cstdio>

using namespace orvanel;

namespace {

constexpr int kPlates = 30;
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

void serve(testing::TestServer &server) {
    const QByteArray thumb = test::encodeJpeg(test::platePicture(150, 195));
    const QByteArray full = test::encodeJpeg(test::platePicture(800, 1040));
    for (int i = 0; i < kPlates; ++i) {
        server.setFile("/integral/quorvel/jpgmod/A01/" + code(i) + ".jpg", thumb, 200,
                       "image/jpeg");
        server.setFile("/integral/quorvel/jpgorig/A01/" + code(i) + ".jpg", full, 200,
                       "image/jpeg");
    }
}

double buildMs(PlateGrid &grid, const PlateRows &r, const zNrrn &registers) {
    QElapsedTimer t;
    t.start();
    grid.N2_Affichage(r, 1, QStringLiteral("3"), registers);
    return t.nsecsElapsed() / 1e6;
}

void gridFigures(const char *label, int delayMs) {
    testing::TestServer server;
    serve(server);
    server.setAnswerDelay(delayMs);
    const ContentBases bases = ContentBases::forHost(server.hostPort(), kPassword);
    const zNrrn registers = {{QStringLiteral("R01"), QStringLiteral("A01"), QStringLiteral("Reg")}};
    const PlateRows r = rows();

    QWidget window;
    window.resize(1204, 661);
    auto *detail = new PlateDetail(&window);
    detail->setGeometry(0, 0, 1204, 200);
    auto *grid = new PlateGrid(&window);
    grid->setGeometry(0, 200, 1204, 461);
    grid->setContentBase(bases.content);
    grid->setDetail(detail);
    window.show();
    QApplication::processEvents();

    grid->setFetchMode(PlateGrid::FetchMode::OneByOne);
    const double base1 = buildMs(*grid, r, registers);
    const double base2 = buildMs(*grid, r, registers);
    grid->setFetchMode(PlateGrid::FetchMode::Concurrent);
    const double first = buildMs(*grid, r, registers);
    const double rebuild = buildMs(*grid, r, registers);
    std::printf("%-22s one-by-one: first %7.1f ms, rebuild %7.1f ms | concurrent+cache: first "
                "%6.1f ms, rebuild %6.1f ms (%zu thumbnails)\n",
                label, base1, base2, first, rebuild, grid->thumbnails().size());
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
    data.tsRN1 = {QStringLiteral("R01")};
    data.regionNames = {QStringLiteral("Bretagne")};
    int shown = 0;
    NamesPlateFilter filter([&](const PlateRows &, int) { ++shown; });
    QToolButton previous, next;
    filter.bindPlateScreen({[] { return 24; }, [](int) {}, &previous, &next});
    filter.takeFirstState(data);
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
        filter.cbN21->setCurrentIndex(0);
        QElapsedTimer t;
        t.start();
        filter.cbN21change();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("cbN21change \"Toutes les régions\" (%d names into cbN23, grid apart): best of 5 "
                "%.1f ms; cbN23 holds %d\n",
                n, best, filter.cbN23->count());
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    gridFigures("loopback:", 0);
    gridFigures("30 ms per answer:", 30);
    regionFigures();
    return 0;
}
