// bench_search: the name search over a full-scale index, beside SQLite FTS5
// (unicode61 tokenizer, diacritics removed, prefix queries) over the same
// records and the same queries.
//
//   bench_search [SITE_DIR] [--runs N]
//
// Without SITE_DIR a full-scale site is generated in a temporary folder with
// orvanel-site. Build time is the median of N builds (the first, cold one is
// printed apart); each query runs N times and counts for its median.
#include "app/search_panel.h"
#include "content/descrambler.h"
#include "index/index_loader.h"
#include "search/search_index.h"
#include "search/text_fold.h"
#include "tests/support/process_memory.h"
#include "ui/list_completion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <time.h>

using namespace orvanel;

namespace {

// Elapsed time in fractional milliseconds from the nanosecond count, so queries far under one
// millisecond keep their precision.
double msSince(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// This thread's CPU time, in ms: with other builds sharing the cores, the
// wall time of one run also counts the waits for a core.
double cpuMs() {
    // CLOCK_THREAD_CPUTIME_ID counts only the calling thread, so work done on any other thread
    // stays out of this figure.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Page faults of this process so far: a page's first touch costs much more
// on a busy virtual machine than on an idle one.
long pageFaults() {
    // Minor faults (page mapped without reading the disk) and major ones are summed; the
    // difference taken before and after a section gives that section's faults.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Sorts a copy and takes the upper of the two middle values on an even count, so {1, 2, 3, 4}
// gives 3; an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The flush makes each line appear at once, even when stdout is a pipe, before the next long build
// or timing loop starts.
void say(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Each index file is read from SITE_DIR/integral/quorvel/, and a missing file becomes an empty
// byte array rather than an error. The load counts as good only when it yields at least one name
// entry in tsN4.
bool loadSite(const QString &dir, IndexData &data) {
    const IndexFetcher fromDisk = [dir](const QString &file) {
        QFile f(dir + QStringLiteral("/integral/quorvel/") + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    AjoutBases(data, fromDisk, Descrambler(), LoadHooks());
    return !data.tsN4.isEmpty();
}

// The last word with two of its letters swapped: a typing slip.
QString misspelt(const QString &name) {
    // The swap starts two places after the last space. "Jean Dupont" has its space at 4, so
    // letters 6 and 7 swap, giving "Jean Dpuont". With no space lastIndexOf gives -1, so "Martin"
    // becomes "Mratin". A last word too short to hold both letters, as in "Jean Du", is left
    // unchanged.
    QString s = name;
    const qsizetype space = s.lastIndexOf(QLatin1Char(' '));
    const qsizetype at = space + 2;
    if (at + 1 < s.size())
        std::swap(s[at], s[at + 1]);
    return s;
}

struct QuerySet {
    QString name;
    QStringList queries;
};

// The fixed query set: single letters, letter pairs, common beginnings,
// names as written, misspelt names and queries nothing answers.
QList<QuerySet> makeQueries(const IndexData &data) {
    // main joins the sets' queries in this order and later cuts its timings back into sets by
    // running from/to offsets, so the order and size of each set matter.
    QList<QuerySet> sets;
    QStringList q;
    for (char a = 'a'; a <= 'z'; ++a)
        q.append(QString(QLatin1Char(a)));
    sets.append({"single letters", q});
    q.clear();
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            q.append(QString(QLatin1Char(a)) + QLatin1Char(b));
    sets.append({"two letters", q});
    q = QStringList{"jean",       "jea",      "mar",       "marie",     "lef",
                    "dup",        "pierre",   "saint",     "de",        "du",
                    "communauté", "marchand", "bourgeois", "seigneur",  "noblesse",
                    "azur",       "paris",    "lyon",      "cheval",    "anne",
                    "louis",      "bou",      "mer",       "lion",      "fleur de",
                    "jean bapt",  "écuyer",   "veuve de",  "avocat au", "conseiller du roi",
                    "maître",     "drapiers", "gueules",   "croix",     "clergé",
                    "rouen",      "merciers", "d'aub",     "le tell",   "françois"};
    sets.append({"common beginnings", q});
    q = QStringList{"Dupond",  "Tibaut",  "Thibaud",  "Renaut",  "Filippe", "Lefeuvre",  "Gautier",
                    "Fouquay", "Lefebre", "Rousau",   "Girar",   "Lanbert", "Duran",     "Gaillar",
                    "Colber",  "Seguié",  "Bonnefoi", "Fournié", "Mercié",  "Chevallier"};
    // About 150 names, spread evenly over the index. With 30,000 entries the step is 200, taking
    // entries 0, 200, … 29,800. With 320 entries the step is 2, which would give 160, so the size
    // check stops at 150. With fewer than 150 entries the step is 1 and every name is taken.
    const qsizetype step = qMax<qsizetype>(1, data.tsN4.size() / 150);
    QStringList names;
    for (qsizetype j = 0; j < data.tsN4.size() && names.size() < 150; j += step)
        names.append(data.tsN4[j]);
    // The misspellings set is the 20 fixed misspelt names plus one misspelt copy of each sampled
    // name.
    for (const QString &n : std::as_const(names))
        q.append(misspelt(n));
    sets.append({"misspellings", q});
    sets.append({"full names", names});
    q.clear();
    for (int i = 0; i < 50; ++i)
        q.append(QStringLiteral("xq%1z").arg(i * 7));
    sets.append({"no hit", q});
    return sets;
}

// ------------------------------------------------------------ SQLite FTS5

struct Fts {
    // Owns the in-memory database and its one prepared search. The statement is finalized before
    // the database is closed, since sqlite3_close refuses a connection that still has unfinalized
    // statements; both calls accept null, so an Fts that was never built destroys cleanly.
    sqlite3 *db = nullptr;
    sqlite3_stmt *query = nullptr;
    ~Fts() {
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
};

// Any SQL error ends the program with SQLite's message.
void exec(sqlite3 *db, const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// Kind 0 holds name entries, with tsN5 as the rest (value() gives an empty string past its end).
// Kind 1 holds the three tsO columns, and kind 2 holds classification rows. kind is UNINDEXED, so
// it is stored but never matched. All inserts run in one transaction.
void buildFts(const IndexData &data, Fts &fts) {
    sqlite3_open(":memory:", &fts.db);
    exec(fts.db, "CREATE VIRTUAL TABLE records USING fts5(kind UNINDEXED, first, rest, "
                 "tokenize = \"unicode61 remove_diacritics 2\")");
    exec(fts.db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(fts.db, "INSERT INTO records(kind, first, rest) VALUES(?1, ?2, ?3)", -1,
                       &insert, nullptr);
    // SQLITE_STATIC makes SQLite keep the bound pointers without copying, which holds because a
    // and b live until after step and reset within this call.
    const auto add = [&](int kind, const QString &first, const QString &rest) {
        const QByteArray a = first.toUtf8(), b = rest.toUtf8();
        sqlite3_bind_int(insert, 1, kind);
        sqlite3_bind_text(insert, 2, a.constData(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, b.constData(), int(b.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    for (qsizetype j = 0; j < data.tsN4.size(); ++j)
        add(0, data.tsN4[j], data.tsN5.value(j));
    for (qsizetype i = 0; i < data.TabO01.size(); ++i)
        add(1, data.tsO1.value(i), data.tsO2.value(i) + QLatin1Char(' ') + data.tsO3.value(i));
    for (qsizetype i = 0; i < data.TabL01.size(); ++i)
        add(2, data.TabL01[i], QString());
    sqlite3_finalize(insert);
    exec(fts.db, "COMMIT");
    // The search is prepared once and reused by every ftsFind call, which rebinds and resets it.
    sqlite3_prepare_v2(fts.db, "SELECT rowid, kind FROM records WHERE records MATCH ?1", -1,
                       &fts.query, nullptr);
}

// Every record holding a word that begins with each query word.
qsizetype ftsFind(Fts &fts, const QString &query) {
    // Each folded token becomes a quoted prefix term, and FTS5 reads terms separated by spaces as
    // all required: "jean bapt" becomes "jean"* "bapt"*. A query that folds to no tokens returns 0
    // without touching SQLite.
    QStringList terms;
    for (const QString &t : foldedTokens(query))
        terms.append(QLatin1Char('"') + t + QStringLiteral("\"*"));
    if (terms.isEmpty())
        return 0;
    const QByteArray match = terms.join(QLatin1Char(' ')).toUtf8();
    sqlite3_bind_text(fts.query, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    // Every row's columns are read into a vector, so the cost of collecting results counts, as the
    // results model does on our side.
    std::vector<std::pair<int, sqlite3_int64>> rows;
    while (sqlite3_step(fts.query) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int(fts.query, 1), sqlite3_column_int64(fts.query, 0));
    sqlite3_reset(fts.query);
    return qsizetype(rows.size());
}

struct QueryTimes {
    double median = 0, max = 0;
    QString slowest;
};

// The median and the slowest of the queries [from, to).
QueryTimes summary(const QStringList &queries, const std::vector<double> &ms, qsizetype from,
                   qsizetype to) {
    // The slowest query is the first one to reach the maximum, since the comparison is strict. On
    // an empty range, or one with all times zero, it stays empty, and the median is 0.
    QueryTimes r;
    std::vector<double> part(ms.begin() + from, ms.begin() + to);
    for (qsizetype i = from; i < to; ++i) {
        if (ms[i] > r.max) {
            r.max = ms[i];
            r.slowest = queries[i];
        }
    }
    r.median = median(part);
    return r;
}

// Per query, the median of its runs.
std::vector<double> timeQueries(const QStringList &queries, int runs,
                                const std::function<qsizetype(const QString &)> &find) {
    // The run loop is outermost, so each pass goes through the whole list before any query
    // repeats; no query runs twice in a row against a warm cache of its own.
    std::vector<std::vector<double>> perQuery(queries.size());
    for (int run = 0; run < runs; ++run) {
        for (qsizetype i = 0; i < queries.size(); ++i) {
            QElapsedTimer t;
            t.start();
            const qsizetype n = find(queries[i]);
            perQuery[i].push_back(msSince(t));
            if (n < 0)
                qFatal("impossible count");
        }
    }
    std::vector<double> medians;
    for (const std::vector<double> &times : perQuery)
        medians.push_back(median(times));
    return medians;
}

int usage() {
    std::fputs("usage: bench_search [SITE_DIR] [--runs N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString siteDir;
    int runs = 5;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // --runs takes the next argument and keeps at least 1, so a non-number (toInt gives 0)
        // means 1. The first plain argument is the site folder; a second one, any other option, or
        // --runs with no value ends with usage.
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (!args[i].startsWith(QLatin1String("--")) && siteDir.isEmpty())
            siteDir = args[i];
        else
            return usage();
    }

    // Declared outside the branch so that a generated site stays on disk until main returns; the
    // folder is removed when temp is destroyed.
    QTemporaryDir temp;
    if (siteDir.isEmpty()) {
        siteDir = temp.path() + QStringLiteral("/site");
        QProcess gen;
        gen.start(QStringLiteral(ORVANEL_SITE_TOOL),
                  {QStringLiteral("generate"), siteDir, QStringLiteral("--scale"),
                   QStringLiteral("full")});
        // The generator has ten minutes; a timeout or a non-zero exit is fatal.
        if (!gen.waitForFinished(600000) || gen.exitCode() != 0)
            qFatal("orvanel-site generate failed");
    }

    IndexData data;
    if (!loadSite(siteDir, data))
        qFatal("no index in %s", qPrintable(siteDir));
    say(QStringLiteral("index: %1 name entries, %2 combinations, %3 classification rows")
            .arg(data.tsN4.size())
            .arg(data.TabO01.size())
            .arg(data.TabL01.size()));
    const QList<QuerySet> sets = makeQueries(data);
    QStringList queries;
    for (const QuerySet &set : sets)
        queries += set.queries;

    // Ours. The first build is the one whose memory stays.
    const qint64 before = testing::processStatusKb("VmRSS");
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    const long faults = pageFaults();
    SearchIndex index = SearchIndex::build(data);
    const double coldBuild = msSince(t);
    const double coldCpu = cpuMs() - cpu;
    const long coldFaults = pageFaults() - faults;
    // Resident memory growth across the first build only, in KiB divided by 1024. The kept index
    // is the one still resident.
    const double memoryMb = (testing::processStatusKb("VmRSS") - before) / 1024.0;
    std::vector<double> builds, buildCpu;
    // Each later build is destroyed at the end of its iteration, so these runs measure build time
    // without adding to the memory figure.
    for (int run = 0; run < runs; ++run) {
        t.restart();
        cpu = cpuMs();
        const SearchIndex again = SearchIndex::build(data);
        builds.push_back(msSince(t));
        buildCpu.push_back(cpuMs() - cpu);
    }
    const double build = median(builds);
    say(QStringLiteral("search index: %1 words; first build %2 ms (CPU %3 ms, %8 page faults), "
                       "median of %4 later builds %5 ms (CPU %6 ms) (target <= 60 ms); resident "
                       "memory +%7 MB (target <= +40 MB)")
            .arg(index.wordCount())
            .arg(coldBuild, 0, 'f', 1)
            .arg(coldCpu, 0, 'f', 1)
            .arg(runs)
            .arg(build, 0, 'f', 1)
            .arg(median(buildCpu), 0, 'f', 1)
            .arg(memoryMb, 0, 'f', 1)
            .arg(coldFaults));

    // The total hit count comes from a separate untimed pass.
    qsizetype hits = 0;
    for (const QString &query : queries)
        hits += index.find(query).count();
    // A query as the search box runs it: its hits put into the list's model.
    SearchResultsModel model;
    // One model serves every query; each setResults replaces the previous results, as typing in
    // the search box would.
    const std::vector<double> ourMs = timeQueries(queries, runs, [&](const QString &query) {
        model.setResults(index.find(query));
        return model.results().count();
    });
    const QueryTimes ours = summary(queries, ourMs, 0, queries.size());
    say(QStringLiteral("search: %1 queries, %2 hits in all; per query, results model included "
                       "(median of %3 runs): "
                       "median %4 ms (target <= 5 ms), slowest %5 ms for \"%6\" (target <= 30 ms)")
            .arg(queries.size())
            .arg(hits)
            .arg(runs)
            .arg(ours.median, 0, 'f', 3)
            .arg(ours.max, 0, 'f', 2)
            .arg(ours.slowest));

    // The names list's completion at full scale: the first keystroke folds
    // every name, the next ones only match.
    {
        ListMatches names;
        names.setEntries(data.tsN4.toStringList());
        t.restart();
        // The first match is timed on its own because it pays for folding every entry; the typed
        // strings after it reuse that work.
        names.match(QStringLiteral("l"));
        const double first = msSince(t);
        std::vector<double> typed;
        for (const char *text : {"le", "lef", "lefe", "lefev", "jean", "jean lef", "d'aub", "zz"}) {
            t.restart();
            names.match(QString::fromUtf8(text));
            typed.push_back(msSince(t));
        }
        say(QStringLiteral("names list completion over %1 names: first keystroke %2 ms (folds "
                           "them all), next keystrokes median %3 ms, slowest %4 ms")
                .arg(data.tsN4.size())
                .arg(first, 0, 'f', 1)
                .arg(median(typed), 0, 'f', 1)
                .arg(*std::max_element(typed.begin(), typed.end()), 0, 'f', 1));
    }

    // SQLite FTS5 over the same records.
    std::vector<double> ftsBuilds;
    Fts fts;
    // At most three FTS5 builds are timed. Each fresh one is destroyed at the end of its
    // iteration, and the kept database is built once more, untimed.
    for (int run = 0; run < qMin(runs, 3); ++run) {
        Fts fresh;
        t.restart();
        buildFts(data, fresh);
        ftsBuilds.push_back(msSince(t));
    }
    buildFts(data, fts);
    const double ftsBuild = median(ftsBuilds);
    qsizetype ftsHits = 0;
    for (const QString &query : queries)
        ftsHits += ftsFind(fts, query);
    const std::vector<double> ftsMs =
        timeQueries(queries, runs, [&](const QString &query) { return ftsFind(fts, query); });
    const QueryTimes theirs = summary(queries, ftsMs, 0, queries.size());
    say(QStringLiteral("sqlite fts5: build (median of %1) %2 ms; %3 hits in all (prefix "
                       "queries only); per query median %4 ms, slowest %5 ms for \"%6\"")
            .arg(ftsBuilds.size())
            .arg(ftsBuild, 0, 'f', 1)
            .arg(ftsHits)
            .arg(theirs.median, 0, 'f', 3)
            .arg(theirs.max, 0, 'f', 2)
            .arg(theirs.slowest));

    say(QStringLiteral("per kind of query (median / slowest, ms):"));
    qsizetype from = 0;
    // Walks the sets in the order makeQueries made them, so [from, to) picks each set's queries
    // from the joined list and its two timing vectors.
    for (const QuerySet &set : sets) {
        const qsizetype to = from + set.queries.size();
        const QueryTimes a = summary(queries, ourMs, from, to);
        const QueryTimes b = summary(queries, ftsMs, from, to);
        say(QStringLiteral("  %1 (%2): search %3 / %4, fts5 %5 / %6")
                .arg(set.name)
                .arg(set.queries.size())
                .arg(a.median, 0, 'f', 3)
                .arg(a.max, 0, 'f', 2)
                .arg(b.median, 0, 'f', 3)
                .arg(b.max, 0, 'f', 2));
        from = to;
    }

    say(QStringLiteral("search: build %1 ms, median %2 ms, max %3 ms, memory +%4 MB; "
                       "sqlite fts5: build %5 ms, median %6 ms, max %7 ms")
            .arg(build, 0, 'f', 1)
            .arg(ours.median, 0, 'f', 3)
            .arg(ours.max, 0, 'f', 2)
            .arg(memoryMb, 0, 'f', 1)
            .arg(ftsBuild, 0, 'f', 1)
            .arg(theirs.median, 0, 'f', 3)
            .arg(theirs.max, 0, 'f', 2));
    return 0;
}
