// orvanel-bench-index: how long the index load takes and how much memory it
// needs, against a content site served over HTTP.
//
//   orvanel-bench-index --host HOST[:PORT] --password PW [--runs N]
#include "content/alphabets.h"
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "content/text_lines.h"
#include "index/index_loader.h"
#include "tests/support/process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

using namespace orvanel;

namespace {

const QStringList kFiles = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                            "aO2.txt", "aL1.txt", "aL2.txt"};

QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}

// Peak resident memory of this process, in MB.
double peakMegabytes() {
    return testing::processStatusKb("VmHWM") / 1024.0;
}

struct Usage {
    double cpuMs = 0;
    long faults = 0;
};

Usage usageNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double msSince(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

struct TimedLoad {
    double total = 0;
    double steps[17] = {};
};

TimedLoad timedLoad(const IndexFetcher &fetch, IndexData &data) {
    TimedLoad t;
    QElapsedTimer whole, step;
    LoadHooks hooks;
    hooks.stepDone = [&](int s) {
        t.steps[s] = msSince(step);
        step.restart();
    };
    whole.start();
    step.start();
    AjoutBases(data, fetch, Descrambler(), hooks);
    t.total = msSince(whole);
    return t;
}

// The descrambling as first written: a scan of the coded alphabet for every
// substituted position.
QString literalDecoder(const QString &line) {
    static const QString coded = QString::fromUtf16(pAlphC);
    static const QString plain = QString::fromUtf16(pAlphV);
    QString copy = line;
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const qsizetype position = i + 1; // counted from 1
        if (position % 4 != 1 && position % 4 != 0)
            continue;
        for (qsizetype j = 0; j < coded.size(); ++j) {
            if (coded[j] == line[i]) {
                copy[i] = plain[j];
                break;
            }
        }
    }
    return copy;
}

int usage() {
    std::fputs("usage: orvanel-bench-index --host HOST[:PORT] --password PW [--runs N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString host, password;
    int runs = 5;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == "--host")
            host = args[++i];
        else if (args[i] == "--password")
            password = args[++i];
        else if (args[i] == "--runs")
            runs = qMax(1, args[++i].toInt());
        else
            return usage();
    }
    if (host.isEmpty() || password.isEmpty())
        return usage();

    const IndexFetcher http = httpIndexFetcher(ContentBases::forHost(host, password));

    // 1. The whole load over HTTP, as the program runs it. The first load of
    //    the process is the one the program does at start-up: fresh memory,
    //    first connection. The later ones show the load alone.
    static const char *const stepNames[17] = {"",
                                              "create lists",
                                              "versions",
                                              "create lists",
                                              "fetch aN1",
                                              "regions",
                                              "fetch aN2",
                                              "registers",
                                              "fetch aN3",
                                              "name entries",
                                              "fetch aO1",
                                              "combinations",
                                              "fetch aO2 + links",
                                              "fetch aL1",
                                              "classes",
                                              "fetch aL2 + links",
                                              "names first state"};
    TimedLoad first;
    Usage before = usageNow();
    {
        IndexData data;
        first = timedLoad(http, data);
        const Usage after = usageNow();
        out() << "index load over HTTP from " << host << ": " << data.tsN1.size()
              << " name entries, " << data.ChargeN02.size() << " registers, " << data.tsRN1.size()
              << " regions, " << data.TabO01.size() << " combinations, " << data.TabL01.size()
              << " classification rows, " << data.TabO02.size() + data.TabL02.size() << " links\n";
        out() << QString::asprintf(
            "first load of the process (as at start-up): %.1f ms wall (target <= 1000 ms), "
            "%.1f ms CPU, %ld page faults, peak resident memory %.1f MB (target <= 250 MB)\n",
            first.total, after.cpuMs - before.cpuMs, after.faults - before.faults, peakMegabytes());
    }

    QList<double> totals;
    QList<double> stepTimes[17];
    for (int run = 0; run < runs; ++run) {
        IndexData data;
        const TimedLoad t = timedLoad(http, data);
        totals.append(t.total);
        for (int s = 1; s <= 16; ++s)
            stepTimes[s].append(t.steps[s]);
    }
    out() << QString::asprintf("later loads (%d runs): median %.1f ms, best %.1f ms\n", runs,
                               median(totals), *std::min_element(totals.begin(), totals.end()));
    out() << "time per step:              first load   later (median)\n";
    for (int s = 1; s <= 16; ++s)
        out() << QString::asprintf("  %2d %-20s %10.2f ms %10.2f ms\n", s, stepNames[s],
                                   first.steps[s], median(stepTimes[s]));

    // 2. Without the network: the bytes fetched once, then the load from memory.
    QHash<QString, QByteArray> bytes;
    qsizetype totalBytes = 0;
    for (const QString &f : kFiles) {
        bytes[f] = http(f);
        totalBytes += bytes[f].size();
    }
    const IndexFetcher memory = [&bytes](const QString &f) { return bytes.value(f); };
    QList<double> offline;
    for (int run = 0; run < runs; ++run) {
        IndexData data;
        offline.append(timedLoad(memory, data).total);
    }
    out() << QString::asprintf("descramble + parse without the network (%.1f MB of index "
                               "files): median %.1f ms, best %.1f ms (target <= 150 ms)\n",
                               totalBytes / 1048576.0, median(offline),
                               *std::min_element(offline.begin(), offline.end()));

    // 3. Reading the lines, and the descrambling alone: ours against the scan.
    QList<QStringList> files;
    QElapsedTimer t;
    t.start();
    for (const QString &f : kFiles)
        files.append(readTextLines(bytes[f]));
    const double readMs = msSince(t);
    qsizetype lineCount = 0;
    for (const QStringList &l : files)
        lineCount += l.size();

    const Descrambler descrambler;
    QList<double> ours, literal;
    bool same = true;
    for (int run = 0; run < runs; ++run) {
        QList<QStringList> a = files, b = files;
        for (QStringList &l : a)
            for (QString &s : l)
                s.detach();
        t.restart();
        for (QStringList &l : a)
            descrambler.ANEX_Decoder(l);
        ours.append(msSince(t));
        t.restart();
        for (QStringList &l : b)
            for (QString &s : l)
                s = literalDecoder(s);
        literal.append(msSince(t));
        same = same && a == b;
    }
    out() << QString::asprintf("reading %lld lines as text: %.1f ms\n", (long long)lineCount,
                               readMs);
    out() << QString::asprintf("descrambling %lld lines: table %.1f ms, linear scan %.1f ms "
                               "(median), same result: %s\n",
                               (long long)lineCount, median(ours), median(literal),
                               same ? "yes" : "NO");
    out() << QString::asprintf("peak resident memory at the end: %.1f MB\n", peakMegabytes());
    out().flush();
    return same ? 0 : 1;
}
