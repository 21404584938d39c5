// orvanel-bench-line-memory: what one index line costs in memory and time,
// on a hostile file fed from memory (one case per run, since the peak only
// grows):
//
//   orvanel-bench-line-memory empty|long|bound FILE|all
//
// empty: 2 million empty lines; long: one line of 40 MB (both past the index's
// line bounds: refused); bound: as many empty lines as the bound lets in. FILE
// is one of the seven (aN1.txt ...), all puts the same body in each.
#include "content/descrambler.h"
#include "content/fetch.h"
#include "index/index_loader.h"
#include "tests/support/process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <cstdio>

using namespace orvanel;
using testing::processStatusKb;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if ((kind != "empty" && kind != "long" && kind != "bound") || file.isEmpty()) {
        std::fprintf(stderr, "usage: %s empty|long|bound FILE|all\n", argv[0]);
        return 2;
    }
    // The site tool's check reads these lines too; a line of digits and
    // separators suits every parser.
    const QByteArray body = kind == "empty"   ? QByteArray(2'000'000, '\n')
                            : kind == "bound" ? QByteArray(kIndexTextBounds.maxLines, '\n')
                                              : QByteArray(40 << 20, '1') + "\r\n";
    const double lines = kind == "long" ? 1 : body.size();
    const Descrambler decoder;
    const qint64 before = processStatusKb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    IndexData data;
    AjoutBases(
        data,
        [&](const QString &name) { return file == "all" || name == file ? body : QByteArray(); },
        decoder, {});
    const double ms = clock.nsecsElapsed() / 1e6;
    const qint64 peak = processStatusKb("VmHWM");
    const qint64 after = processStatusKb("VmRSS");
    std::printf(
        "%-5s %-8s load %8.0f ms   peak %6lld MB over the start   held after %6lld MB"
        "   (%.1f %s)\n",
        qPrintable(kind), qPrintable(file), ms, (peak - before) / 1024, (after - before) / 1024,
        kind != "long" ? (peak - before) * 1024.0 / lines : (peak - before) * 1024.0 / body.size(),
        kind != "long" ? "bytes a line at the peak" : "times the line's bytes");
    return 0;
}
