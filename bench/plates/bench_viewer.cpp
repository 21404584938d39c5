// Plate viewer figures for a 2400 x 3600 JPEG held in memory (a cache hit):
// the scaled decodes against the full decode, viewer open to first paint,
// and the cost of one zoom step. Run it under Xvfb for a real window system,
// or with QT_QPA_PLATFORM=offscreen.
//
//   bench_viewer [RUNS]
#include "content/jpeg_image.h"
#include "plates/plate_viewer.h"
#include "plates/scaled_decode.h"
#include "tests/plates/jpeg_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

using namespace orvanel;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

template <class F> double timeMs(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// A scanned page: the plate drawing with paper grain, so the JPEG carries
// the detail a real scan does.
QByteArray scannedPlate(int width, int height) {
    QImage image = test::platePicture(width, height).convertToFormat(QImage::Format_RGB888);
    QRandomGenerator rng(7);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            row[x] = uchar(std::clamp(int(row[x]) + int(rng.bounded(25)) - 12, 0, 255));
    }
    return test::encodeJpeg(image, 85);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QByteArray body = scannedPlate(2400, 3600);
    std::printf("plate 2400 x 3600, %.1f MB of JPEG, platform %s, %d runs (median)\n\n",
                body.size() / 1e6, qPrintable(QGuiApplication::platformName()), runs);

    std::printf("decode                      pixels        ms\n");
    {
        std::vector<double> t;
        const JpegImage jpeg = JpegImage::fromData(body);
        for (int i = 0; i < runs; ++i)
            t.push_back(timeMs([&] { (void)jpeg.decodeRgb(); }));
        std::printf("  full, JpegImage (RGB)     2400 x 3600  %7.1f\n", median(t));
    }
    double fullMs = 0;
    for (int d : {1, 2, 4, 8}) {
        std::vector<double> t;
        QSize size;
        for (int i = 0; i < runs; ++i)
            t.push_back(timeMs([&] { size = decodeJpegScaled(body, d).image.size(); }));
        if (d == 1)
            fullMs = median(t);
        std::printf("  1/%d, scaled (RGB32)       %4d x %4d  %7.1f   x%.1f faster than full\n", d,
                    size.width(), size.height(), median(t), fullMs / median(t));
    }

    PlateImageSource cached = [&body](const QString &, PlateDone done) { done(body, true); };
    const std::vector<PlateEntry> plates{
        {QStringLiteral("A0100000001"), QStringLiteral("Registre de démonstration, DUPONT")}};

    std::printf("\nviewer open to first paint of the plate (target <= 80 ms)\n");
    std::vector<double> open;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto *viewer = new PlateViewer(plates, 0, QString(), cached);
        viewer->resize(1600, 900);
        viewer->show();
        while (viewer->canvas()->plateFramesPainted() == 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        open.push_back(t.nsecsElapsed() / 1e6);
        delete viewer;
        QCoreApplication::processEvents();
    }
    std::printf("  median %.1f ms, worst %.1f ms\n", median(open),
                *std::max_element(open.begin(), open.end()));

    std::printf("\nzoom steps (x1.25 around a point, repainted at once; target <= 16 ms)\n");
    std::printf("  step  scale  decoded at    ms\n");
    auto *viewer = new PlateViewer(plates, 0, QString(), cached);
    viewer->resize(1600, 900);
    viewer->show();
    PlateCanvas *c = viewer->canvas();
    while (c->plateFramesPainted() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QPointF at(c->width() * 0.4, c->height() * 0.3);
    double worst = 0;
    for (int step = 1; step <= 14; ++step) {
        const double ms = timeMs([&] {
            c->zoomBy(kZoomStep, at);
            c->repaint();
        });
        worst = std::max(worst, ms);
        std::printf("  %4d  %5.2f  1/%d        %6.2f\n", step, c->placement().scale,
                    c->denominator(), ms);
        // Let a sharper decode, when one was asked for, arrive as it would between notches.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::vector<double> fitAgain;
    for (int i = 0; i < runs; ++i) {
        fitAgain.push_back(timeMs([&] {
            c->actualSize();
            c->repaint();
        }));
        fitAgain.push_back(timeMs([&] {
            c->fit();
            c->repaint();
        }));
    }
    std::printf("  worst step %.2f ms; \"0\"/\"1\" switch median %.2f ms\n", worst,
                median(fitAgain));
    delete viewer;
    return 0;
}
