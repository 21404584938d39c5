// Start-up against a misbehaving content server, at the program's real
// deadlines and bounds: prints the time to the main window and the peak
// resident memory, taken 3 s after the window showed (the browser engine
// starts once it is painted). One case per run:
//   bench_hostile_start CASE [CAP_SECONDS]
// A run that passes CAP_SECONDS (default 600) or 4 GB resident is stopped and
// reported as such.
#include "app/main_window.h"
#include "tests/support/hostile_site.h"
#include "tests/support/process_memory.h"

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace orvanel;
using testing::processStatusKb;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2 || !testing::kHostileCases.contains(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s CASE [CAP_SECONDS]\ncases: %s\n", argv[0],
                     qPrintable(testing::kHostileCases.join(u' ')));
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const int cap = argc > 2 ? atoi(argv[2]) : 600;
    const testing::HostileSite site = testing::makeHostileSite(name);

    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 rssMb = processStatusKb("VmRSS") / 1024;
            if (clock.elapsed() > cap * 1000LL || rssMb > 4096) {
                std::printf("hostile %s: no window after %.1f s (stopped), peak %lld MB\n",
                            qPrintable(name), clock.elapsed() / 1000.0,
                            processStatusKb("VmHWM") / 1024);
                std::fflush(stdout);
                _exit(1);
            }
        }
    });
    {
        TFWEB window(ContentBases::forHost(site.hostPort, QStringLiteral("pw")));
        window.start();
        window.show();
        const double shown = clock.elapsed() / 1000.0;
        // The peak counts what follows the window too: the browser engine
        // starts once it is painted, and the panes ask for their pages.
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::printf("hostile %s: window %.1f s, peak %lld MB\n", qPrintable(name), shown,
                    processStatusKb("VmHWM") / 1024);
        std::fflush(stdout);
        done = true;
        watchdog.join();
    }
    // The servers' stalled handlers end with them; do not wait on them here.
    _exit(0);
}
