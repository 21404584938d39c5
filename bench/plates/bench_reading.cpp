// Reading-mode figures of the plate viewer on 2400 x 3600 plates held in
// memory (cache hits): the next plate shown from what was fetched and decoded
// ahead, against the same turn without it (decoded on the way); one ink
// adjustment step; one quarter turn; the first paint of the compare view.
// Each figure is the median of RUNS, wall clock, repaint included, with the
// CPU time of the UI thread beside it (on a machine shared with other work the
// wall clock also counts the time others had the cores). Run it under Xvfb
// for a real window system, or with QT_QPA_PLATFORM=offscreen.
//
//   bench_reading [RUNS]
#include "plates/plate_viewer.h"
#include "plates/viewer_keys.h"
#include "tests/support/jpeg_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace orvanel;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// A scanned page: the plate drawing with paper grain, so the JPEG carries
// the detail a real scan does; each seed a different page.
QByteArray scannedPlate(int width, int height, quint32 seed) {
    QImage image = test::platePicture(width, height).convertToFormat(QImage::Format_RGB888);
    QRandomGenerator rng(seed);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            row[x] = uchar(std::clamp(int(row[x]) + int(rng.bounded(25)) - 12, 0, 255));
    }
    return test::encodeJpeg(image, 85);
}

// Runs the event loop until done, sleeping between events (so that the UI
// thread's CPU time counts its work, not the wait).
bool waitFor(const std::function<bool()> &done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    QTimer tick; // wakes the loop to look again
    tick.start(2);
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and UI-thread CPU times of each run.
struct Times {
    std::vector<double> wall, cpu;
    void add(const std::function<void()> &f) {
        QElapsedTimer t;
        const double cpu0 = threadCpuMs();
        t.start();
        f();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpu0);
    }
    void add(const Times &other) {
        wall.insert(wall.end(), other.wall.begin(), other.wall.end());
        cpu.insert(cpu.end(), other.cpu.begin(), other.cpu.end());
    }
    double median() const { return ::median(wall); }
    QString text() const {
        return QStringLiteral("%1 ms (UI thread cpu %2 ms, worst %3 ms)")
            .arg(::median(wall), 0, 'f', 1)
            .arg(::median(cpu), 0, 'f', 1)
            .arg(worst(wall), 0, 'f', 1);
    }
};

// Lets the sharper decodes a step may have asked for end outside the measure.
void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int plateCount = 4 * runs + 4;
    std::vector<QByteArray> bodies;
    for (int i = 0; i < 4; ++i)
        bodies.push_back(scannedPlate(2400, 3600, 11 + i));
    std::vector<PlateEntry> plates;
    for (int i = 0; i < plateCount; ++i)
        plates.push_back({QStringLiteral("A01PL%1").arg(i, 7, 10, QLatin1Char('0')),
                          QStringLiteral("Registre de démonstration, planche %1").arg(i + 1),
                          QStringLiteral("Registre de démonstration"),
                          QStringLiteral("Nom %1").arg(i + 1)});
    const ViewerImages images{[&](const QString &url, PlateDone done) {
                                  const int i = url.section(u'/', -1).mid(5, 7).toInt();
                                  done(bodies[std::size_t(i) % bodies.size()], true);
                              },
                              {}};
    std::printf("plates 2400 x 3600, %.1f MB of JPEG each, window 1600 x 900, platform %s, "
                "%d runs (median)\n\n",
                bodies[0].size() / 1e6, qPrintable(QGuiApplication::platformName()), runs);

    PlateViewer viewer(plates, 0, QString(), images);
    viewer.resize(1600, 900);
    viewer.show();
    PlateCanvas *c = viewer.canvas();
    if (!waitFor([&] { return viewer.shownIndex() == 0 && c->plateFramesPainted() > 0; })) {
        std::fprintf(stderr, "the first plate never came\n");
        return 1;
    }

    // Next plate: shown from the decode ahead, against a jump to a plate out
    // of reach (its bytes at hand, decoded on the way), both until painted.
    // Each run starts on a plate of its own, four on from the last.
    const auto nextPlates = [&](const char *label) {
        Times ahead, without;
        for (int r = 0; r < runs; ++r) {
            const int from = 4 * r;
            viewer.showPlate(from);
            if (!waitFor([&] {
                    return viewer.shownIndex() == from && !viewer.isLoading() &&
                           viewer.hasDecodeAhead(from + 1);
                }))
                std::fprintf(stderr, "no decode ahead for plate %d\n", from + 2);
            settle();
            ahead.add([&] {
                viewer.showNext();
                waitFor([&] { return viewer.shownIndex() == from + 1; });
                c->repaint();
            });
            settle();
            const int target = from + 3; // out of reach: from + 1 holds from .. from + 2
            const int painted = c->plateFramesPainted();
            without.add([&] {
                viewer.showPlate(target);
                waitFor([&] {
                    return viewer.shownIndex() == target && c->plateFramesPainted() > painted;
                });
                c->repaint();
            });
            settle();
        }
        std::printf("next plate, %s:\n  from the prefetch %s\n  without it        %s\n", label,
                    qPrintable(ahead.text()), qPrintable(without.text()));
        return std::pair{ahead, without};
    };
    const auto [nextFitted, nextFittedWithout] = nextPlates("fitted");
    for (int i = 0; i < 6; ++i)
        viewer.run(ViewerCommand::ZoomIn); // x3.8, decoded at full size
    settle(600);
    const auto [nextZoomed, nextZoomedWithout] = nextPlates("zoomed x3.8, kept");
    viewer.run(ViewerCommand::Fit);
    settle(600);

    // One ink step, repainted; fitted then zoomed in.
    const auto inkSteps = [&] {
        Times steps;
        for (int r = 0; r < runs; ++r) {
            for (ViewerCommand step :
                 {ViewerCommand::BrightnessUp, ViewerCommand::ContrastUp, ViewerCommand::Invert}) {
                steps.add([&] {
                    viewer.run(step);
                    c->repaint();
                });
            }
        }
        viewer.run(ViewerCommand::ResetInk);
        return steps;
    };
    const Times inkFitted = inkSteps();
    for (int i = 0; i < 6; ++i)
        viewer.run(ViewerCommand::ZoomIn);
    settle(600);
    const Times inkZoomed = inkSteps();
    std::printf("ink step (Luminosité, Contraste, Inverser):\n  fitted %s\n  zoomed %s\n",
                qPrintable(inkFitted.text()), qPrintable(inkZoomed.text()));

    // A quarter turn, repainted, zoomed in then fitted.
    const auto turns = [&] {
        Times t;
        for (int r = 0; r < runs; ++r) {
            t.add([&] {
                viewer.run(ViewerCommand::TurnRight);
                c->repaint();
            });
            settle(150);
        }
        return t;
    };
    const Times turnZoomed = turns();
    viewer.run(ViewerCommand::Fit);
    settle(600);
    const Times turnFitted = turns();
    std::printf("quarter turn:\n  fitted %s\n  zoomed %s\n", qPrintable(turnFitted.text()),
                qPrintable(turnZoomed.text()));
    while (viewer.rotation() != 0)
        viewer.run(ViewerCommand::TurnRight);
    settle(600);

    // "Comparer": the split until both panes have drawn their plate.
    Times compare;
    for (int r = 0; r < runs; ++r) {
        PlateCanvas *kept = viewer.keptCanvas();
        const int keptPainted = kept->plateFramesPainted();
        const int walkingPainted = c->plateFramesPainted();
        compare.add([&] {
            viewer.setComparing(true);
            kept->repaint();
            c->repaint();
            waitFor([&] {
                return kept->plateFramesPainted() > keptPainted &&
                       c->plateFramesPainted() > walkingPainted;
            });
        });
        settle();
        viewer.setComparing(false);
        settle();
    }
    std::printf("compare view, first paint of both panes:\n  %s\n\n", qPrintable(compare.text()));

    Times next, nextWithout, ink, turn;
    next.add(nextFitted);
    next.add(nextZoomed);
    nextWithout.add(nextFittedWithout);
    nextWithout.add(nextZoomedWithout);
    ink.add(inkFitted);
    ink.add(inkZoomed);
    turn.add(turnFitted);
    turn.add(turnZoomed);
    std::printf("reading at 2400 x 3600: next plate %.1f ms (without prefetch %.1f ms), ink step "
                "%.1f ms, quarter turn %.1f ms, compare first paint %.1f ms\n",
                next.median(), nextWithout.median(), ink.median(), turn.median(), compare.median());
    return 0;
}
