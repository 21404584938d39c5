// Start-up and names-view timings of the main window against a content
// server (the full-scale sample site served by scripts/serve-site.sh).
//
//   bench_app_startup HOST:PORT PASSWORD [RUNS]
//
// Prints: time from launch to the main window on screen (with the time of
// each index file), then the time of each names handler, median of RUNS.
#include "app/main_window.h"
#include "browse/names_header.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orvanel;

namespace {

QElapsedTimer g_sinceLaunch;

double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
        // Let the web pane and the widgets catch up between runs.
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    g_sinceLaunch.start();
    // Each figure leaves at once, whatever happens after it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s HOST:PORT PASSWORD [RUNS]\n", argv[0]);
        return 2;
    }
    const ContentBases bases =
        ContentBases::forHost(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 7;

    TFWEB window(bases);
    const IndexFetcher http = httpIndexFetcher(bases);
    std::vector<std::pair<QString, double>> fileTimes;
    window.setIndexFetcher([&](const QString &file) {
        QElapsedTimer t;
        t.start();
        QByteArray bytes = http(file);
        fileTimes.emplace_back(file + QStringLiteral(" (%1 kB)").arg(bytes.size() / 1024),
                               t.nsecsElapsed() / 1e6);
        return bytes;
    });
    std::vector<std::pair<int, double>> stepTimes;
    window.setLoadStepObserver(
        [&](int step) { stepTimes.emplace_back(step, g_sinceLaunch.nsecsElapsed() / 1e6); });
    const double beforeStart = g_sinceLaunch.nsecsElapsed() / 1e6;
    window.start();
    const double afterStart = g_sinceLaunch.nsecsElapsed() / 1e6;
    window.showMaximisedCentred();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double shown = g_sinceLaunch.nsecsElapsed() / 1e6;

    const IndexData &index = window.index();
    std::printf("index: %lld regions, %lld registers, %lld names\n",
                static_cast<long long>(index.tsRN1.size()),
                static_cast<long long>(index.ChargeN02.size()),
                static_cast<long long>(index.tsN4.size()));
    std::printf("launch to start():            %8.1f ms\n", beforeStart);
    for (const auto &[file, ms] : fileTimes)
        std::printf("  fetch %-24s %8.1f ms\n", qPrintable(file), ms);
    double previous = beforeStart;
    for (const auto &[step, at] : stepTimes) {
        std::printf("  load step %2d                    %8.1f ms\n", step, at - previous);
        previous = at;
    }
    std::printf("  after the load (first pages)    %8.1f ms\n", afterStart - previous);
    std::printf("start() (splash, load, panes): %8.1f ms\n", afterStart - beforeStart);
    std::printf("launch to main window shown:   %8.1f ms   (target <= 1500)\n", shown);

    auto *cbN11 = window.findChild<QComboBox *>(QStringLiteral("cbN11"));
    auto *cbN12 = window.findChild<QComboBox *>(QStringLiteral("cbN12"));
    auto *cbN13 = window.findChild<QComboBox *>(QStringLiteral("cbN13"));
    auto *names = window.findChild<NamesHeader *>(QStringLiteral("pnDHnoms"));
    const int lastRegion = cbN11->count() - 1;

    std::printf("\nnames handlers, median of %d runs (target <= 50 ms each):\n", runs);
    const auto report = [](const char *what, double ms) {
        std::printf("  %-46s %8.2f ms\n", what, ms);
    };
    report("cbN11change, all regions (every name)",
           medianMs(
               runs, [&] { cbN11->setCurrentIndex(0); }, [&] { names->cbN11change(); }));
    std::printf("    names listed: %d\n", cbN13->count());
    report("cbN11change, one region",
           medianMs(
               runs, [&] { cbN11->setCurrentIndex(lastRegion); }, [&] { names->cbN11change(); }));
    std::printf("    names listed: %d\n", cbN13->count());
    report("cbN12change, all registers of that region",
           medianMs(
               runs, [&] { cbN12->setCurrentIndex(0); }, [&] { names->cbN12change(); }));
    report("cbN12change, one register",
           medianMs(
               runs, [&] { cbN12->setCurrentIndex(1); }, [&] { names->cbN12change(); }));
    std::printf("    names listed: %d\n", cbN13->count());

    cbN11->setCurrentIndex(0);
    names->cbN11change();
    const int far = cbN13->count() - 100;
    report("cbN13change, a name far down the full list",
           medianMs(
               runs, [&] { cbN13->setCurrentIndex(far); }, [&] { names->cbN13change(); }));
    report("Z1_btSuiv", medianMs(runs, nullptr, [&] { names->Z1_btSuiv(); }));
    report("Z1_btPrec", medianMs(runs, nullptr, [&] { names->Z1_btPrec(); }));

    // What the user meets on the 150,000-entry list itself.
    report("open the names list (showPopup)",
           medianMs(
               runs, [&] { cbN13->hidePopup(); }, [&] { cbN13->showPopup(); }));
    cbN13->hidePopup();
    // Typing into the names list: each key runs the inline completion over
    // the whole list.
    const QString typed = cbN13->itemText(far).left(4);
    window.activateWindow();
    cbN13->lineEdit()->setFocus();
    QCoreApplication::processEvents();
    report(qPrintable(QStringLiteral("type \"%1\" into the names list, per key").arg(typed)),
           medianMs(
               runs, [&] { cbN13->lineEdit()->clear(); },
               [&] {
                   // A key event carrying its text types any letter, accented or not.
                   for (const QChar c : typed) {
                       QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                       QCoreApplication::sendEvent(cbN13->lineEdit(), &press);
                       QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                       QCoreApplication::sendEvent(cbN13->lineEdit(), &release);
                   }
               }) /
               typed.size());
    std::printf("    edit field reads: \"%s\"\n", qPrintable(cbN13->lineEdit()->text()));
    return 0;
}
