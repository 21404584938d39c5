// orvanel-bench-index: how long the index load takes and how much memory it
// needs, against a content site served over HTTP.
//
//   orvanel-bench-index --host HOST[:PORT] --password PW [--runs N]
//
// Each figure is taken for the load (the files' text kept once, every list an
// array of parts of it, 8 bytes an entry) and, in the same run, for the two
// loads before it: a string per entry sharing the file's text ("shared
// strings"), and a heap string per line and per distinct field ("own
// strings"). The first load of a process is timed in fresh child processes,
// taking turns.
#include "bench/index/baseline_load.h"
#include "content/alphabets.h"
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "content/text_lines.h"
#include "index/index_loader.h"
#include "tests/support/process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

using namespace orvanel;

namespace {

// The same seven names baselineLoad fetches. Section 2 of main fetches each one once to load from
// memory.
const QStringList kFiles = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                            "aO2.txt", "aL1.txt", "aL2.txt"};

// One stream on stdout for all of main's report. It is flushed once, at the end of main.
QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}

// Peak resident memory of this process, in MB.
double peakMegabytes() {
    // VmHWM is a high-water mark, so it only grows over the process's life, and later sections see
    // the peaks of earlier ones.
    return testing::processStatusKb("VmHWM") / 1024.0;
}

struct Usage {
    double cpuMs = 0;
    long faults = 0;
};

// User plus system CPU time and minor plus major faults since the process began. Callers subtract
// two readings.
Usage usageNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // For example, tv_sec 1 and tv_usec 500000 give 1000 + 500 = 1500 ms.
    return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

// For an even count it takes the upper middle: four values give index 2. An empty list gives 0.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double msSince(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

struct TimedLoad {
    double total = 0;
    // Indexed by the step number passed to stepDone. Slot 0 is never reported; the loops use 1 to
    // 16.
    double steps[17] = {};
};

TimedLoad timedLoad(const IndexFetcher &fetch, IndexData &data) {
    TimedLoad t;
    QElapsedTimer whole, step;
    LoadHooks hooks;
    // A step's time runs from the previous stepDone (or the start) to this call, so anything
    // between two steps counts toward the later one.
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
    // Built on the first call, which therefore pays for it inside the first timed run.
    static const QString coded = QString::fromUtf16(pAlphC);
    static const QString plain = QString::fromUtf16(pAlphV);
    QString copy = line;
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const qsizetype position = i + 1; // counted from 1
        // Only positions ≡ 0 or 1 mod 4 are substituted: 1, 4, 5, 8, 9… (indices 0, 3, 4, 7, 8). A
        // character not found in coded is left as it is.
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

// Exit code 2 is for bad arguments, apart from 1, which main returns on failure.
int usage() {
    std::fputs("usage: orvanel-bench-index --host HOST[:PORT] --password PW [--runs N]\n", stderr);
    return 2;
}

double residentMegabytes() {
    return testing::processStatusKb("VmRSS") / 1024.0;
}

// The three loads, by the names the child processes are given.
enum class Load { Compact, Shared, Own };
// The order matches Load and the loads[] array in main: 0 compact, 1 shared, 2 own.
const char *const kLoadNames[] = {"compact", "shared", "own"};

// In a child process: the first load of the process, then its figures on
// one line: wall ms, CPU ms, page faults, resident MB after the load, peak
// MB, resident MB before the load.
int firstLoadChild(Load load, const IndexFetcher &http) {
    // Read before any index data exists, so the later figures can be set against the process's own
    // base.
    const double residentBefore = residentMegabytes();
    const Usage before = usageNow();
    QElapsedTimer t;
    t.start();
    IndexData data;
    bench::StringLists strings;
    // Only one of data and strings is filled, so the last printed field, their summed tsN1 sizes,
    // is the entry count of the load that ran.
    if (load == Load::Compact)
        AjoutBases(data, http, Descrambler(), {});
    else
        bench::baselineLoad(strings, http,
                            load == Load::Shared ? bench::FieldStrings::SharedText
                                                 : bench::FieldStrings::OwnCopies);
    const double ms = msSince(t);
    const Usage after = usageNow();
    // Seven fields. firstLoads checks that there are seven but does not store the seventh.
    std::printf("%.2f %.2f %ld %.2f %.2f %.2f %lld\n", ms, after.cpuMs - before.cpuMs,
                after.faults - before.faults, residentMegabytes(), peakMegabytes(), residentBefore,
                (long long)(data.tsN1.size() + strings.tsN1.size()));
    return 0;
}

struct FirstLoads {
    QList<double> ms, cpu, faults, resident, peak, before;
};

// Fresh processes, the three loads taking turns so that all see the same machine.
bool firstLoads(const QStringList &args, int runs, FirstLoads (&loads)[3]) {
    for (int run = 0; run < runs; ++run) {
        for (int load = 0; load < 3; ++load) {
            QProcess child;
            // The child runs this same executable with the parent's host and password, plus
            // --first-load and the load's name.
            child.start(QCoreApplication::applicationFilePath(),
                        args + QStringList{"--first-load", kLoadNames[load]});
            // A child that takes over 120 s, exits non-zero, or prints a malformed line makes the
            // whole measurement fail.
            if (!child.waitForFinished(120000) || child.exitCode() != 0)
                return false;
            // trimmed drops the newline, and the split is on single spaces, matching the child's
            // printf.
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 7)
                return false;
            FirstLoads &into = loads[load];
            into.ms.append(f[0].toDouble());
            into.cpu.append(f[1].toDouble());
            // Faults are read as doubles so that they use the same median.
            into.faults.append(f[2].toDouble());
            into.resident.append(f[3].toDouble());
            into.peak.append(f[4].toDouble());
            into.before.append(f[5].toDouble());
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString host, password, firstLoad;
    int runs = 5;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Every option takes a value, so a word in last place, option or not, is a usage error.
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == "--host")
            host = args[++i];
        else if (args[i] == "--password")
            password = args[++i];
        else if (args[i] == "--runs")
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == "--first-load")
            firstLoad = args[++i];
        else
            return usage();
    }
    if (host.isEmpty() || password.isEmpty())
        return usage();

    const IndexFetcher http = httpIndexFetcher(ContentBases::forHost(host, password));
    // Child mode does one load, prints its line and exits. An unknown load name is a usage error.
    if (!firstLoad.isEmpty()) {
        for (int load = 0; load < 3; ++load)
            if (firstLoad == kLoadNames[load])
                return firstLoadChild(Load(load), http);
        return usage();
    }

    // 0. The first load of a fresh process, what start-up pays.
    FirstLoads loads[3];
    // At least three rounds, even when --runs is lower. Children get only host and password, plus
    // their own --first-load.
    if (!firstLoads({"--host", host, "--password", password}, qMax(runs, 3), loads)) {
        std::fputs("orvanel-bench-index: a first-load child failed\n", stderr);
        return 1;
    }
    const FirstLoads &compact = loads[0], &shared = loads[1], &own = loads[2];
    // All three lists grow once per round, so compact's count is also the count of each of the
    // others. The resident-before figure is compact's only.
    out() << QString::asprintf(
        "first load in a fresh process (%lld runs each, medians), now / shared strings / own "
        "strings:\n"
        "  wall %.1f / %.1f / %.1f ms (target <= 150 ms)\n"
        "  CPU %.1f / %.1f / %.1f ms\n"
        "  page faults %.0f / %.0f / %.0f\n"
        "  resident after the load %.1f / %.1f / %.1f MB (target <= 50 MB; the process before "
        "the load: %.1f MB)\n"
        "  peak %.1f / %.1f / %.1f MB\n",
        (long long)compact.ms.size(), median(compact.ms), median(shared.ms), median(own.ms),
        median(compact.cpu), median(shared.cpu), median(own.cpu), median(compact.faults),
        median(shared.faults), median(own.faults), median(compact.resident),
        median(shared.resident), median(own.resident), median(compact.before), median(compact.peak),
        median(shared.peak), median(own.peak));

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
    // The parent's own first load: the earlier first loads ran in children.
    TimedLoad first;
    Usage before = usageNow();
    {
        // The scope frees the first load's lists before the later runs, though VmHWM keeps its
        // peak.
        IndexData data;
        first = timedLoad(http, data);
        const Usage after = usageNow();
        out() << "index load over HTTP from " << host << ": " << data.tsN1.size()
              << " name entries, " << data.ChargeN02.size() << " registers, " << data.tsRN1.size()
              << " regions, " << data.TabO01.size() << " combinations, " << data.TabL01.size()
              << " classification rows, " << data.TabO02.size() + data.TabL02.size() << " links\n";
        out() << QString::asprintf(
            "first load of this process, step by step below: %.1f ms wall, "
            "%.1f ms CPU, %ld page faults, peak resident memory %.1f MB (target <= 250 MB)\n",
            first.total, after.cpuMs - before.cpuMs, after.faults - before.faults, peakMegabytes());
    }

    QList<double> totals;
    QList<double> stepTimes[17];
    // Each run builds a fresh IndexData, so every one is a full load over HTTP.
    for (int run = 0; run < runs; ++run) {
        IndexData data;
        const TimedLoad t = timedLoad(http, data);
        totals.append(t.total);
        for (int s = 1; s <= 16; ++s)
            stepTimes[s].append(t.steps[s]);
    }
    QList<double> sharedTotals, ownTotals;
    // Within each run the shared form goes first, then the own form.
    for (int run = 0; run < runs; ++run) {
        for (const auto how : {bench::FieldStrings::SharedText, bench::FieldStrings::OwnCopies}) {
            bench::StringLists data;
            QElapsedTimer t;
            t.start();
            bench::baselineLoad(data, http, how);
            (how == bench::FieldStrings::SharedText ? sharedTotals : ownTotals).append(msSince(t));
        }
    }
    out() << QString::asprintf("later loads (%d runs), median: %.1f ms (shared strings %.1f ms, "
                               "own strings %.1f ms)\n",
                               runs, median(totals), median(sharedTotals), median(ownTotals));
    out() << "time per step:              first load   later (median)\n";
    for (int s = 1; s <= 16; ++s)
        out() << QString::asprintf("  %2d %-20s %10.2f ms %10.2f ms\n", s, stepNames[s],
                                   first.steps[s], median(stepTimes[s]));

    // 2. Without the network: the bytes fetched once, then the load from memory.
    QHash<QString, QByteArray> bytes;
    qsizetype totalBytes = 0;
    for (const QString &f : kFiles) {
        // Fetched once over HTTP. The memory fetcher below returns an empty array for any other
        // name.
        bytes[f] = http(f);
        totalBytes += bytes[f].size();
    }
    const IndexFetcher memory = [&bytes](const QString &f) { return bytes.value(f); };
    QList<double> offline, offlineShared, offlineOwn;
    // True only while both baseline forms give the same lists as the compact load in every run. It
    // decides part of the exit code.
    bool sameAsBefore = true;
    for (int run = 0; run < runs; ++run) {
        IndexData data;
        offline.append(timedLoad(memory, data).total);
        for (const auto how : {bench::FieldStrings::SharedText, bench::FieldStrings::OwnCopies}) {
            bench::StringLists before;
            QElapsedTimer t;
            t.start();
            bench::baselineLoad(before, memory, how);
            (how == bench::FieldStrings::SharedText ? offlineShared : offlineOwn)
                .append(msSince(t));
            // Once a mismatch is found, sameLists is no longer called.
            sameAsBefore = sameAsBefore && bench::sameLists(data, before);
        }
    }
    // runs is at least 1, so offline is never empty when min_element reads it.
    out() << QString::asprintf(
        "descramble + parse without the network (%.1f MB of index files), median: %.1f ms, best "
        "%.1f ms (target <= 60 ms; shared strings %.1f ms, own strings %.1f ms); same lists: "
        "%s\n",
        totalBytes / 1048576.0, median(offline), *std::min_element(offline.begin(), offline.end()),
        median(offlineShared), median(offlineOwn), sameAsBefore ? "yes" : "NO");

    // 3. Reading the lines, and the descrambling alone: ours against the scan.
    QList<QStringList> files;
    QElapsedTimer t;
    t.start();
    // Only the splitting into lines is timed here, from the bytes already in memory.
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
        // Both decoders must agree in every run.
        same = same && a == b;
    }
    out() << QString::asprintf("reading %lld lines as text: %.1f ms\n", (long long)lineCount,
                               readMs);
    out() << QString::asprintf("descrambling %lld lines: table %.1f ms, linear scan %.1f ms "
                               "(median), same result: %s\n",
                               (long long)lineCount, median(ours), median(literal),
                               same ? "yes" : "NO");
    out() << QString::asprintf("peak resident memory at the end: %.1f MB\n", peakMegabytes());
    // A one-line summary: the median compact first load, its resident memory, and the offline
    // parse.
    out() << QString::asprintf("index: first load %.0f ms, resident %.0f MB, parse %.0f ms\n",
                               median(compact.ms), median(compact.resident), median(offline));
    out().flush();
    // Exit 0 only if the two decoders agreed and every baseline load matched the compact one.
    return same && sameAsBefore ? 0 : 1;
}
