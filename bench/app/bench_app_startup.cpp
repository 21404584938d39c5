// Start-up and names-view timings of the main window against a content
// server (the full-scale sample site served by scripts/serve-site.sh).
//
//   bench_app_startup HOST:PORT PASSWORD [RUNS]
//
// Prints: the time from launch to the window painted on screen, for the main
// window and for the floor (bench_startup_floor: one window, one web view on
// about:blank), each in fresh processes taking turns, and to the first pages
// loaded; then, in this process, the time of each index file and load step,
// and of each names handler, median of RUNS. Last line:
// "startup: floor F ms, window W ms" (medians).
#include "app/captions.h"
#include "app/main_window.h"
#include "app/web_pane.h"
#include "bench/app/startup_marks.h"
#include "browse/names_header.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// In a child process: the program's start-up as main() runs it, reporting
// its steps, "painted" once the window is on screen and "pages" once the
// panes the window shows first (the register page, the alphabetical base)
// have loaded.
int windowChild(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    useFrenchBrowserPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
    bench::mark("application");
    TFWEB window(
        ContentBases::forHost(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])));
    bench::mark("constructed");
    window.start();
    bench::mark("loaded");
    int left = 3; // painted, and the two panes
    const auto done = [&left](const char *what) {
        if (what)
            bench::mark(what);
        if (--left == 0)
            _exit(0);
    };
    for (const char *name : {"webqvl", "webnom"}) {
        QObject::connect(window.webPane(QLatin1String(name)), &QWebEngineView::loadFinished,
                         [&done, name, seen = false]() mutable {
                             if (!std::exchange(seen, true))
                                 done(qstrcmp(name, "webqvl") == 0 ? "pages" : nullptr);
                         });
    }
    const bench::FirstPaint painted(&window, [&] { done("painted"); });
    window.showMaximisedCentred();
    bench::mark("shown");
    return app.exec();
}

// One launch of a child: the time each line came, from the launch, and the
// child's own figure on it.
struct Launch {
    QMap<QString, double> atParent, atChild;
};

bool launch(const QString &program, const QStringList &args, Launch &out) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, args);
    QByteArray pending;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        if (clock.elapsed() > 60000) {
            child.kill();
            child.waitForFinished();
            return false;
        }
        child.waitForReadyRead(50);
        pending += child.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> f = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            if (f.size() == 2) {
                out.atParent.insert(QString::fromLatin1(f[0]), clock.nsecsElapsed() / 1e6);
                out.atChild.insert(QString::fromLatin1(f[0]), f[1].toDouble());
            }
        }
    }
    return out.atParent.contains("painted") && out.atParent.contains("pages");
}

} // namespace

int main(int argc, char *argv[]) {
    g_sinceLaunch.start();
    bench::sinceMain().start();
    if (argc == 4 && qstrcmp(argv[1], "--window-child") == 0)
        return windowChild(argc, argv);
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

    // Launch to the window on screen, each in fresh processes, taking turns.
    const QString floorProgram = QCoreApplication::applicationDirPath() + "/bench_startup_floor";
    std::vector<double> floorPainted, floorPages, windowPainted, windowPages;
    QMap<QString, std::vector<double>> windowSteps;
    for (int run = 0; run < runs; ++run) {
        Launch floor, main;
        if (!launch(floorProgram, {}, floor) ||
            !launch(QCoreApplication::applicationFilePath(),
                    {"--window-child", QString::fromLocal8Bit(argv[1]),
                     QString::fromLocal8Bit(argv[2])},
                    main)) {
            std::fprintf(stderr, "bench_app_startup: a child did not paint its window or load "
                                 "its pages within 60 s\n");
            return 1;
        }
        floorPainted.push_back(floor.atParent["painted"]);
        floorPages.push_back(floor.atParent["pages"]);
        windowPainted.push_back(main.atParent["painted"]);
        windowPages.push_back(main.atParent["pages"]);
        for (auto it = main.atChild.cbegin(); it != main.atChild.cend(); ++it)
            windowSteps[it.key()].push_back(it.value());
    }
    std::printf("launch to the window painted, fresh processes, median of %d: floor %.1f ms, "
                "main window %.1f ms (target <= floor + 250 ms)\n",
                runs, median(floorPainted), median(windowPainted));
    std::printf("launch to the first pages loaded: floor (about:blank) %.1f ms, main window "
                "(register page and alphabetical base) %.1f ms\n",
                median(floorPages), median(windowPages));
    std::printf("main window's steps, from its main():");
    for (const char *step : {"application", "constructed", "loaded", "shown", "painted", "pages"})
        std::printf(" %s %.1f", step, median(windowSteps.value(QLatin1String(step))));
    std::printf(" ms\n\n");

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
    std::printf("in this process, the window made after the runs above:\n");
    for (const auto &[file, ms] : fileTimes)
        std::printf("  fetch %-24s %8.1f ms\n", qPrintable(file), ms);
    double previous = beforeStart;
    for (const auto &[step, at] : stepTimes) {
        std::printf("  load step %2d                    %8.1f ms\n", step, at - previous);
        previous = at;
    }
    std::printf("  after the load (first pages)    %8.1f ms\n", afterStart - previous);
    std::printf("start() (splash, load, panes): %8.1f ms\n", afterStart - beforeStart);
    std::printf("start() to the window exposed: %8.1f ms\n", shown - afterStart);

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
    std::printf("startup: floor %.0f ms, window %.0f ms\n", median(floorPainted),
                median(windowPainted));
    return 0;
}
