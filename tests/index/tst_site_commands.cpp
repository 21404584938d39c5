// orvanel-site check and dump, run as other tools run them, against a small
// site served by the in-process server.
#include "index_fixture.h"
#include "tests/support/test_server.h"

#include <QProcess>
#include <QTest>

using namespace orvanel::testing;

namespace {

// Used both to guard the served tree and on each tool command line, so tests that pass it get
// through the server's authentication.
const QString kPassword = "p4ss9wrd";

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool's path comes from the ORVANEL_SITE_TOOL build define. If the run takes more than 60 s,
// qFatal aborts the whole test binary instead of comparing output from a hung process. Stdout and
// stderr are decoded as UTF-8 because the expected texts contain accented letters.
Result runSite(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(ORVANEL_SITE_TOOL), args);
    if (!p.waitForFinished(60000))
        qFatal("orvanel-site did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Each file is published under /integral/quorvel/ after passing through scrambledFile.
// Authentication with user zazoreve and kPassword is required for the whole /integral/ prefix.
void serve(TestServer &server, const QHash<QString, QStringList> &files) {
    for (auto it = files.begin(); it != files.end(); ++it)
        server.setFile("/integral/quorvel/" + it.key(), scrambledFile(it.value()));
    server.requireAuth("/integral/", "zazoreve", kPassword);
}

// A site on which check reports no problems. Fields are separated by ¤. It has exactly one name
// entry (the aN3 line), which checkStatus asserts in every row. The second field of aL2's line, 1,
// is a valid link; the "bad link" row breaks it by writing 9.
QHash<QString, QStringList> cleanSite() {
    return {
        {"aN1.txt", {u"R01Île-de-France"_qs}},
        {"aN2.txt", {u"R01A01Registre de Paris"_qs}},
        {"aN3.txt", {u"R01A010000000001Dupré¤échevin"_qs}},
        {"aO1.txt", {u"Paris¤Marchands¤Paris"_qs}},
        {"aO2.txt", {u"1¤1"_qs}},
        {"aL1.txt", {u"Noblesse¤Titres¤¤¤¤"_qs}},
        {"aL2.txt", {u"1¤1"_qs}},
    };
}

} // namespace

class SiteCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void dump_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("output");

        QTest::newRow("string list") << "tsN4" << u"Dupré\n"_qs;
        QTest::newRow("sorted list") << "tsRO1"
                                     << "Paris\n";
        QTest::newRow("register records") << "ChargeN02"
                                          << "R01\tA01\tRegistre de Paris\n";
        QTest::newRow("region list")
            << "cbN11" << u"#selected 0 enabled 1\nToutes les régions\nÎle-de-France\n"_qs;
        // Only the header line is printed, with selection -1 and enabled 0, since the list has no
        // items.
        QTest::newRow("disabled empty list") << "cbL13"
                                             << "#selected -1 enabled 0\n";
        QTest::newRow("label") << "xlbO04"
                               << "1 rubrique(s)\n";
        QTest::newRow("progress") << "progress"
                                  << "2\n1\n2\n1\n2\n1\n2\n2\n2\n2\n1\n2\n";
        // An existing list with no lines dumps nothing and still exits 0, unlike an unknown list.
        QTest::newRow("list left empty") << "tsRL3"
                                         << "";
    }

    // Each row starts its own server with the clean site. Output is compared exactly, trailing
    // newline included.
    void dump() {
        QFETCH(QString, list);
        QFETCH(QString, output);
        TestServer server;
        serve(server, cleanSite());
        const Result r =
            runSite({"dump", "--host", server.hostPort(), "--password", kPassword, list});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, output);
    }

    // The server serves no files, yet an unknown list name fails with exit code 2. That is the
    // same code as a missing option. Nothing goes to stdout, and the name is echoed on stderr.
    void dumpUnknownList() {
        TestServer server;
        const Result r =
            runSite({"dump", "--host", server.hostPort(), "--password", kPassword, "tsZZ"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("tsZZ"));
    }

    void checkStatus_data() {
        QTest::addColumn<QString>("file"); // replaced, or empty for the clean site
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reported");

        QTest::newRow("clean") << QString() << QStringList{} << 0 << "problems: 0\n";
        QTest::newRow("bad link") << "aL2.txt" << QStringList{u"1¤9"_qs} << 1
                                  << "aL2.txt line 1: field 2 (9) is not a name entry";
        QTest::newRow("empty file") << "aN2.txt" << QStringList{} << 1 << "aN2.txt: no lines";
    }

    // Starts from the clean site and replaces at most one file. The report is matched as a
    // substring, and the full output is shown on failure.
    void checkStatus() {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(int, exitCode);
        QFETCH(QString, reported);
        auto files = cleanSite();
        if (!file.isEmpty())
            files[file] = lines;
        TestServer server;
        serve(server, files);
        const Result r = runSite({"check", "--host", server.hostPort(), "--password", kPassword});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.contains(reported), qPrintable(r.out));
        QVERIFY(r.out.contains("name entries: 1\n"));
    }

    // Without --password the tool exits with 2 and prints nothing to stdout.
    void checkNeedsItsOptions() {
        const Result r = runSite({"check", "--host", "127.0.0.1:1"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SiteCommandsTest)
#include "tst_site_commands.moc"
