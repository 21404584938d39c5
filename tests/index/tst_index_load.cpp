// The load over HTTP, against the in-process server, as the program runs it.
#include "index/texts.h"
#include "index_fixture.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

#include <memory>
#include <numeric>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

const QString kPassword = "k3y9p2xq";
const QString kRoot = "/integral/quorvel/";

struct SmallSite {
    QStringList aN1 = {u"R01Alsace"_qs, u"R02Île-de-France"_qs};
    QStringList aN2 = {u"R01A01Registre de Strasbourg"_qs, u"R02B02Registre de Paris"_qs};
    QStringList aN3 = {u"R01A010000000001Dupré¤échevin"_qs, u"R02B020000000002Lœwe¤"_qs,
                       u"R02B020000000003Müller¤marchand, « bourgeois »"_qs};
    QStringList aO1 = {u"Paris¤Marchands¤Paris, Saint-Denis"_qs, u"Rouen¤Drapiers¤"_qs};
    QStringList aO2 = {u"1¤2"_qs, u"1¤3"_qs, u"2¤1"_qs};
    QStringList aL1 = {u"Clergé¤Abbés¤Mitrés¤A¤B¤C"_qs, u"Noblesse¤Titres¤¤¤¤"_qs};
    QStringList aL2 = {u"1¤1"_qs, u"2¤3"_qs};

    void serveOn(TestServer &server) const {
        const std::pair<const char *, const QStringList *> files[] = {
            {"aN1.txt", &aN1}, {"aN2.txt", &aN2}, {"aN3.txt", &aN3}, {"aO1.txt", &aO1},
            {"aO2.txt", &aO2}, {"aL1.txt", &aL1}, {"aL2.txt", &aL2}};
        for (const auto &[name, lines] : files)
            server.setFile(kRoot + name, scrambledFile(*lines), 200, "text/plain");
        server.requireAuth("/integral/", "zazoreve", kPassword);
    }
};

// What the budget counts for a file of these lines.
qint64 cost(const QStringList &lines, const QString &file) {
    qint64 characters = 0;
    for (const QString &line : lines)
        characters += line.size();
    return 2 * characters + lines.size() * LoadBudget::lineCost(file);
}

qint64 namesCost() {
    return cost(SmallSite().aN3, "aN3.txt");
}

LoadRecord loadOverHttp(IndexData &d, const QString &hostPort, const QString &password) {
    LoadRecord record;
    FetchLimits limits;
    limits.connectTimeoutSeconds = 5;
    limits.lowSpeedSeconds = 5;
    load(d, httpIndexFetcher(ContentBases::forHost(hostPort, password), limits), &record);
    return record;
}

} // namespace

class IndexLoadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void wholeSiteWithCredentials() {
        TestServer server;
        const SmallSite site;
        site.serveOn(server);
        IndexData d;
        const LoadRecord record = loadOverHttp(d, server.hostPort(), kPassword);

        const QStringList files = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                                   "aO2.txt", "aL1.txt", "aL2.txt"};
        QStringList expectedLog;
        for (const QString &f : files)
            expectedLog.append(kRoot + f);
        QCOMPARE(server.requestLog().filter(kRoot), expectedLog);

        QCOMPARE(record.amounts, (QList<int>{2, 1, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2}));
        QCOMPARE(d.regionNames, (QStringList{"Alsace", u"Île-de-France"_qs}));
        QCOMPARE(d.ChargeN02.size(), 2);
        QCOMPARE(d.ChargeN02[1].ngi, u"Registre de Paris"_qs);
        QCOMPARE(d.tsN4, (QStringList{u"Dupré"_qs, u"Lœwe"_qs, u"Müller"_qs}));
        QCOMPARE(d.tsN5, (QStringList{u"échevin"_qs, "", u"marchand, « bourgeois »"_qs}));
        QCOMPARE(d.tsN3[2], u"B020000000003"_qs);
        QCOMPARE(d.TabO01, site.aO1);
        QCOMPARE(d.tsRO3.items(), QStringList{"Paris, Saint-Denis"});
        QCOMPARE(d.tsXO.noms, (QStringList{u"Lœwe"_qs, u"Müller"_qs}));
        QCOMPARE(d.tsRL1.items(), (QStringList{u"Clergé"_qs, "Noblesse"}));
        QCOMPARE(d.tsRL6.items(), QStringList{"C"}); // so cbL16 starts enabled
        QCOMPARE(d.tsXL.noms, QStringList{u"Dupré"_qs});
        QCOMPARE(d.tsL8, (QStringList{"1", "3"}));
    }

    void unreachableServer() {
        QString hostPort;
        {
            TestServer gone;
            hostPort = gone.hostPort();
        } // nothing listens there any more
        IndexData d;
        const LoadRecord record = loadOverHttp(d, hostPort, kPassword);

        QCOMPARE(record.steps.size(), 16);
        QCOMPARE(record.amounts.size(), 12);
        QCOMPARE(std::accumulate(record.amounts.begin(), record.amounts.end(), 0), 20);
        // The region lists then hold only "Toutes les régions" (tst_first_state).
        QVERIFY(d.regionNames.isEmpty());
        QVERIFY(d.tsRN1.isEmpty());
        QVERIFY(d.ChargeN02.isEmpty());
        QVERIFY(d.tsN1.isEmpty());
        QVERIFY(d.TabO01.isEmpty());
        QVERIFY(d.TabL02.isEmpty());
        // Empty result lists: empty community and class lists, towns and the
        // lower class levels disabled.
        QVERIFY(d.tsRO1.isEmpty());
        QVERIFY(d.tsRL1.isEmpty());
        QVERIFY(d.tsRL3.isEmpty());
        QVERIFY(d.tsRO3.isEmpty());
    }

    // The server's 404 page arrives as content: its lines are taken as the
    // file's, the load goes on and the lists stay aligned.
    void errorPageAsIndexFile_data() {
        QTest::addColumn<QString>("file");
        for (const char *f :
             {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt", "aO2.txt", "aL1.txt", "aL2.txt"})
            QTest::newRow(f) << QString(f);
    }

    void errorPageAsIndexFile() {
        QFETCH(QString, file);
        TestServer server;
        const SmallSite site;
        site.serveOn(server);
        server.remove(kRoot + file);
        IndexData d;
        const LoadRecord record = loadOverHttp(d, server.hostPort(), kPassword);
        QCOMPARE(record.steps.size(), 16);
        QCOMPARE(d.tsN1.size(), file == "aN3.txt" ? 1 : 3);
        QCOMPARE(d.tsO1.size(), d.TabO01.size());
        QCOMPARE(d.tsL6.size(), d.TabL01.size());
        QCOMPARE(d.tsL8.size(), d.TabL02.size());
        QCOMPARE(d.tsXL.noms.size(), d.tsXL.imag.size());
        QCOMPARE(d.tsXO.noms.size(), d.tsXO.imag.size());
        // The page's one line, undone by the descrambling like any other.
        QStringList page = {"<html><body>404 Not Found</body></html>"};
        Descrambler().ANEX_Decoder(page);
        if (file == "aO1.txt")
            QCOMPARE(d.TabO01, page);
        if (file == "aL2.txt")
            QCOMPARE(d.TabL02, page);
    }

    void wrongPasswordLoadsNothingUsable() {
        TestServer server;
        SmallSite().serveOn(server);
        IndexData d;
        loadOverHttp(d, server.hostPort(), "wrongpwd");
        // Each file is the server's one-line refusal page.
        QCOMPARE(d.tsN1.size(), 1);
        QVERIFY(!d.tsN4.contains(u"Dupré"_qs));
        QVERIFY(d.tsXO.imag.isEmpty());
    }

    // Each fetch ends at the earlier of its own deadline and the load's, but
    // is given the minimum: a silent server costs the load's deadline plus a
    // minimum per remaining file, and the files that came are loaded.
    void loadDeadlineBoundsSilentFiles() {
        TestServer server;
        const SmallSite site;
        site.serveOn(server);
        for (const char *silent : {"aN2.txt", "aO2.txt", "aL2.txt"})
            server.setFile(kRoot + silent, "R01", 200, "text/plain", TestServer::Fault::Silent);
        auto clock = std::make_shared<LoadClock>(
            LoadDeadline{std::chrono::milliseconds(1500), std::chrono::milliseconds(400)});
        FetchLimits own;
        own.totalDeadline = std::chrono::milliseconds(60'000);
        IndexData d;
        QElapsedTimer timer;
        timer.start();
        clock->restart();
        load(d, httpIndexFetcher(ContentBases::forHost(server.hostPort(), kPassword), own, clock));
        const qint64 took = timer.elapsed();
        // aN2 waits out the 1.5 s; aO2 and aL2 get 0.4 s each.
        QVERIFY2(took >= 2100 && took < 5000, qPrintable(QString::number(took)));
        QVERIFY(d.ChargeN02.isEmpty());
        QVERIFY(d.TabO02.isEmpty());
        QVERIFY(d.TabL02.isEmpty());
        QCOMPARE(d.tsN4.size(), 3);
        QCOMPARE(d.TabO01, site.aO1);
        QCOMPARE(d.TabL01, site.aL1);
    }

    void loadClockLimits() {
        using std::chrono::milliseconds;
        LoadClock clock(LoadDeadline{milliseconds(600), milliseconds(200)});
        clock.restart();
        FetchLimits own;
        own.totalDeadline = milliseconds(60'000);
        const FetchLimits first = clock.limitsFor(own);
        QVERIFY(first.totalDeadline <= milliseconds(600));
        QVERIFY(first.totalDeadline > milliseconds(400));
        // A fetch's own shorter deadline stays.
        own.totalDeadline = milliseconds(300);
        QCOMPARE(clock.limitsFor(own).totalDeadline, milliseconds(300));
        QTest::qSleep(700);
        own.totalDeadline = milliseconds(60'000);
        QCOMPARE(clock.limitsFor(own).totalDeadline, milliseconds(200));
        // The wait observer is told through the limits it hands out.
        int told = 0;
        clock.setWaitObserver([&told](const FetchProgress &) { ++told; });
        const FetchLimits observed = clock.limitsFor(own);
        QVERIFY(observed.onProgress);
        observed.onProgress(FetchProgress{});
        QCOMPARE(told, 1);
    }

    void waitTexts_data() {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("silent");
        QTest::addColumn<QString>("text");
        QTest::newRow("all well") << qint64(1000) << qint64(100) << QString();
        QTest::newRow("no answer yet")
            << qint64(2500) << qint64(2500) << QString::fromUtf16(texts::kServerSlowToAnswer);
        QTest::newRow("stalled mid-file")
            << qint64(9000) << qint64(3000) << QString::fromUtf16(texts::kServerSlowToAnswer);
        QTest::newRow("dripping") << qint64(9000) << qint64(200)
                                  << QString::fromUtf16(texts::kServerSlow);
    }

    void waitTexts() {
        QFETCH(qint64, elapsed);
        QFETCH(qint64, silent);
        QFETCH(QString, text);
        const char16_t *said = loadWaitText(FetchProgress{elapsed, 10, silent});
        QCOMPARE(said ? QString::fromUtf16(said) : QString(), text);
    }

    // A body past its bound is no index file: its list stays empty.
    void endlessIndexFileLeftEmpty() {
        TestServer server;
        const SmallSite site;
        site.serveOn(server);
        server.setFile(kRoot + "aO1.txt", "Paris\xA4Marchands\xA4\r\n", 200, "text/plain",
                       TestServer::Fault::Endless);
        FetchLimits own;
        own.maxBodyBytes = 4 << 20;
        IndexData d;
        load(d, httpIndexFetcher(ContentBases::forHost(server.hostPort(), kPassword), own));
        QVERIFY(d.TabO01.isEmpty());
        QVERIFY(d.tsO1.isEmpty());
        QCOMPARE(d.TabL01, site.aL1);
        QCOMPARE(d.tsN4.size(), 3);
    }

    // The load keeps a file while the whole index stays within its memory
    // budget: 2 bytes a character and each file's cost a line. A file that
    // does not fit is left empty, costs nothing, and those after it may fit.
    void budgetKeepsWhatFits_data() {
        QTest::addColumn<int>("spare"); // bytes of budget past what the files need
        QTest::addColumn<bool>("namesFit");
        QTest::addColumn<QStringList>("loaded");
        const QStringList all = {"aN1.txt", "aN3.txt", "aO2.txt"};
        QTest::newRow("exactly enough") << 0 << true << all;
        QTest::newRow("one byte short: the last one left out")
            << -1 << true << QStringList{"aN1.txt", "aN3.txt"};
        QTest::newRow("without the names' share: they are left out, the links fit")
            << -int(namesCost()) << false << QStringList{"aN1.txt", "aO2.txt"};
    }

    void budgetKeepsWhatFits() {
        QFETCH(int, spare);
        QFETCH(bool, namesFit);
        QFETCH(QStringList, loaded);
        const SmallSite site;
        MemorySite memory;
        memory.set("aN1.txt", site.aN1);
        memory.set("aN3.txt", site.aN3);
        memory.set("aO2.txt", site.aO2);
        const qint64 needed = cost(site.aN1, "aN1.txt") + namesCost() + cost(site.aO2, "aO2.txt");
        LoadBudget budget(needed + spare);
        budget.spend(1000); // a load starts afresh
        for (int run = 0; run < 2; ++run) {
            IndexData d;
            AjoutBases(d, memory.fetcher(), Descrambler(), {}, &budget);
            QCOMPARE(d.regionNames.size(), loaded.contains("aN1.txt") ? 2 : 0);
            QCOMPARE(d.tsN4.size(), namesFit ? 3 : 0);
            QCOMPARE(d.TabO02.size(), loaded.contains("aO2.txt") ? 3 : 0);
            // The links' plates are name entries: none without the names.
            QCOMPARE(d.tsXO.size(), namesFit && loaded.contains("aO2.txt") ? 2 : 0);
            qint64 spent = 0;
            for (const QString &file : loaded)
                spent += file == "aN1.txt"   ? cost(site.aN1, file)
                         : file == "aN3.txt" ? namesCost()
                                             : cost(site.aO2, file);
            QCOMPARE(budget.left(), needed + spare - spent);
        }
    }

    // Over HTTP a file ends as it arrives once it passes what is left of the
    // budget: it is no index file, and what came of it is not kept.
    void budgetEndsAFetchEarly() {
        TestServer server;
        const SmallSite site;
        site.serveOn(server);
        auto budget = std::make_shared<LoadBudget>(namesCost());
        const IndexFetcher fetch = httpIndexFetcher(
            ContentBases::forHost(server.hostPort(), kPassword), FetchLimits(), nullptr, budget);
        QCOMPARE(fetch("aN3.txt"), scrambledFile(site.aN3));
        budget->spend(1);
        QVERIFY_THROWS_EXCEPTION(std::length_error, fetch("aN3.txt"));
        // A smaller file still fits in what is left.
        QCOMPARE(fetch("aN1.txt"), scrambledFile(site.aN1));
    }

    void emptyRegistersFile() {
        TestServer server;
        SmallSite site;
        site.aN2.clear();
        site.serveOn(server);
        IndexData d;
        loadOverHttp(d, server.hostPort(), kPassword);
        QVERIFY(d.ChargeN02.isEmpty());
        QCOMPARE(d.tsRN1.size(), 2);
        QCOMPARE(d.tsN1.size(), 3);
    }
};

QTEST_GUILESS_MAIN(IndexLoadTest)
#include "tst_index_load.moc"
