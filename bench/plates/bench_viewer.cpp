// Plate viewer figures for a 2400 x 3600 JPEG held in memory (a cache hit):
// the scaled decodes against the full decode, viewer open to first paint,
// and the cost of one zoom step. Run it under Xvfb for a real window system,
// or with QT_QPA_PLATFORM=offscreen.
//
//   bench_viewer [RUNS]
#include "content/jpeg_image.h"
#include "plates/plate_viewer.h"
#include "plates/scaled_decode.h"
#include "tests/support/jpeg_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace orvanel;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// CPU time of the whole process (every thread), in ms: on a shared machine
// the wall clock also counts the time other programs had the cores.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Cost {
    double wall = 0;
    double cpu = 0;
};

template <class F> Cost timeMs(F &&f) {
    QElapsedTimer t;
    const double cpu0 = cpuMs();
    t.start();
    f();
    return {t.nsecsElapsed() / 1e6, cpuMs() - cpu0};
}

struct Costs {
    std::vector<double> wall, cpu;
    void add(Cost c) {
        wall.push_back(c.wall);
        cpu.push_back(c.cpu);
    }
};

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

    const QByteArray smooth = test::plateJpeg(2400, 3600);
    for (const auto &[name, jpegBody] :
         {std::pair{"scanned (paper grain)", body}, std::pair{"flat (no grain)", smooth}}) {
        std::printf("decode, %s plate, %.2f MB\n", name, jpegBody.size() / 1e6);
        std::printf("                            pixels       wall ms  cpu ms\n");
        {
            Costs t;
            const JpegImage jpeg = JpegImage::fromData(jpegBody);
            for (int i = 0; i < runs; ++i)
                t.add(timeMs([&] { (void)jpeg.decodeRgb(); }));
            std::printf("  full, JpegImage (RGB)     2400 x 3600  %7.1f  %7.1f\n", median(t.wall),
                        median(t.cpu));
        }
        double fullCpu = 0;
        for (int d : {1, 2, 4, 8}) {
            Costs t;
            QSize size;
            for (int i = 0; i < runs; ++i)
                t.add(timeMs([&] { size = decodeJpegScaled(jpegBody, d).image.size(); }));
            if (d == 1)
                fullCpu = median(t.cpu);
            std::printf(
                "  1/%d, scaled (RGB32)       %4d x %4d  %7.1f  %7.1f   cpu x%.1f less than "
                "full\n",
                d, size.width(), size.height(), median(t.wall), median(t.cpu),
                fullCpu / median(t.cpu));
        }

        std::printf("\n");
    }
    const ViewerImages cached{[&body](const QString &, PlateDone done) { done(body, true); }, {}};
    const std::vector<PlateEntry> plates{
        {QStringLiteral("A0100000001"), QStringLiteral("Registre de démonstration, DUPONT")}};

    std::printf("viewer open to first paint of the plate (target <= 80 ms)\n");
    Costs open;
    for (int i = 0; i < runs; ++i) {
        PlateViewer *viewer = nullptr;
        open.add(timeMs([&] {
            viewer = new PlateViewer(plates, 0, QString(), cached);
            viewer->resize(1600, 900);
            viewer->show();
            QElapsedTimer t;
            t.start();
            while (viewer->canvas()->plateFramesPainted() == 0 && t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }));
        delete viewer;
        QCoreApplication::processEvents();
    }
    std::printf("  wall: median %.1f ms, worst %.1f ms; cpu (all threads): median %.1f ms\n",
                median(open.wall), *std::max_element(open.wall.begin(), open.wall.end()),
                median(open.cpu));

    // Qt's raster painting spreads large fills over its own threads: the
    // process clock counts them. The pause after each step lets the sharper
    // decode it may ask for finish outside the measure.
    std::printf("\nzoom steps (x1.25 around a point, repainted at once; target <= 16 ms)\n");
    std::printf("  step  scale  decoded at  wall ms  cpu ms\n");
    auto *viewer = new PlateViewer(plates, 0, QString(), cached);
    viewer->resize(1600, 900);
    viewer->show();
    PlateCanvas *c = viewer->canvas();
    while (c->plateFramesPainted() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QPointF at(c->width() * 0.4, c->height() * 0.3);
    Costs steps;
    for (int step = 1; step <= 14; ++step) {
        const Cost ms = timeMs([&] {
            c->zoomBy(kZoomStep, at);
            c->repaint();
        });
        steps.add(ms);
        std::printf("  %4d  %5.2f  1/%d        %6.2f  %6.2f\n", step, c->placement().scale,
                    c->denominator(), ms.wall, ms.cpu);
        // Let a sharper decode, when one was asked for, arrive as it would between notches.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    Costs fitAgain;
    for (int i = 0; i < runs; ++i) {
        fitAgain.add(timeMs([&] {
            c->actualSize();
            c->repaint();
        }));
        fitAgain.add(timeMs([&] {
            c->fit();
            c->repaint();
        }));
    }
    std::printf("  step: median %.2f ms wall, %.2f ms cpu; worst %.2f wall, %.2f cpu\n",
                median(steps.wall), median(steps.cpu),
                *std::max_element(steps.wall.begin(), steps.wall.end()),
                *std::max_element(steps.cpu.begin(), steps.cpu.end()));
    std::printf("  \"0\"/\"1\" switch: median %.2f ms wall, %.2f ms cpu\n", median(fitAgain.wall),
                median(fitAgain.cpu));
    delete viewer;
    return 0;
}
