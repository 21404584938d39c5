// The real orvanel-drive executable on the names view, against the
// in-process server, with scripts on its standard input.
#include "tests/app/app_fixture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel::testing;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TestDrive : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    Run drive(const QString &script, const QStringList &extraArgs = {}) {
        QProcess p;
        p.start(QStringLiteral(ORVANEL_DRIVE_EXE),
                QStringList{"--host", m_server->hostPort(), "--password", kFixturePassword} +
                    extraArgs);
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        p.write(script.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("timed out");
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.out.replace(m_server->hostPort(), QStringLiteral("@HOST@"));
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        fillFixtureSite(*m_server);
        m_server->setFile(QStringLiteral("/integral/quorvel/noms3/00/00001.html"),
                          "<html><body>Page 1</body></html>", 200, "text/html");
    }

    void commands_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");

        const QString page = QStringLiteral("http://@HOST@/integral/quorvel/");
        QTest::newRow("start-up state, comments and blank lines skipped")
            << "# the first state\n\ndump state\nproperty bPage2\n  # indented comment\n"
               "dump webqvl\ndump xlbN04\ndump xlbN05\n"
            << "lecran 1\ndecompNoms 1\nlarub \nrnag 0\nCLhtml \n.\nbPage2 0\n" + page +
                   "noms3/00/00001.html\n.\n"
                   "3 registre(s)\n.\n6 noms\n."
            << 0 << QString();
        QTest::newRow("choose runs the region handler")
            << "choose cbN11 Normandie\ndump cbN12\ndump xlbN04\ndump cbN13\ndump webqvl\n"
            << "#selected 0 enabled 1\nTous les registres\nRegistre de Rouen\n.\n"
               "1 registre(s)\n.\n#selected 0 enabled 1\nŒillet\nLefèvre\nDumesnil\n.\n" +
                   page + "regions3/02/00001.html\n."
            << 0 << QString();
        QTest::newRow("choose-at runs the register handler")
            << "choose-at cbN12 2\ndump xlbN04\ndump cbN13\ndump webqvl\n"
            << "1 registre\n.\n#selected 0 enabled 1\nLe Gall\n.\n" + page +
                   "registres3/07/00001.html\n."
            << 0 << QString();
        QTest::newRow("type then Enter runs the handler")
            << "type cbN11 Bretagne\ndump cbN12\ndump webqvl\n"
            << "#selected 0 enabled 1\nTous les registres\nRegistre de Rennes\n"
               "Registre de Vannes\n.\n" +
                   page + "regions3/01/00001.html\n."
            << 0 << QString();
        QTest::newRow("click pages forward; a disabled button stops the script")
            << "dump btNSuiv\nclick btNSuiv\ndump webqvl\ndump btNPrec\ndump btNSuiv\n"
               "click btNSuiv\ndump btNPrec\n"
            << "enabled 1 visible 1\n.\n" + page +
                   "noms3/00/00002.html\n.\nenabled 1 visible 1\n.\nenabled 0 visible 1\n."
            << 1 << "error: btNSuiv is disabled";
        QTest::newRow("web panes without the account")
            << "dump webnom\ndump webdic\n"
            << page.chopped(8) +
                   "duva/ams/am_a_aa.html\n.\nhttp://@HOST@/aides/dico/gloss_a.html\n."
            << 0 << QString();
        QTest::newRow("detail of an empty plate screen")
            << "dump detail\n"
            << "#imminiat 0 0 imlivre 0 0\n." << 0 << QString();
        QTest::newRow("no message box") << "choose cbN11 Bretagne\ndump messages\n"
                                        << "." << 0 << QString();
        QTest::newRow("unknown object stops at once")
            << "dump xlbN05\ndump xlbN99\ndump xlbN04\n"
            << "6 noms\n." << 1 << "error: unknown object: xlbN99";
        QTest::newRow("missing entry")
            << "choose cbN12 Registre de Brest\ndump xlbN04\n"
            << QString() << 1 << "error: cbN12: no entry \"Registre de Brest\"";
        QTest::newRow("missing position")
            << "choose-at cbN11 3\n"
            << QString() << 1 << "error: cbN11: no entry at 3 (3 entries)";
        QTest::newRow("not a drop-down")
            << "choose xlbN04 1\n"
            << QString() << 1 << "error: xlbN04 is not a drop-down list";
        QTest::newRow("unknown command") << "dump xlbN05\nselect cbN11 Bretagne\n"
                                         << "6 noms\n." << 1 << "error: unknown command: select";
        QTest::newRow("a web pane's page loads") << "wait-load webqvl 60000\n"
                                                 << "loaded 1" << 0 << QString();
    }

    void commands() {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(int, exitCode);
        QFETCH(QString, error);

        const Run r = drive(script);
        QCOMPARE(r.out, expected.isEmpty() ? expected : expected + u'\n');
        QCOMPARE(r.exitCode, exitCode);
        if (!error.isEmpty()) {
            QVERIFY2(r.err.contains(error + u'\n'), qPrintable(r.err));
        }
        QVERIFY(!r.out.contains(kFixturePassword));
        QVERIFY(!r.err.contains(kFixturePassword));
        QVERIFY(!r.out.contains(QStringLiteral("zazoreve")));
    }

    void theWindowHasTheAskedSize() {
        QTemporaryDir dir;
        const QString file = dir.filePath("window.png");
        const Run r = drive("shot " + file + u'\n', {"--width", "1300", "--height", "720"});
        QCOMPARE(r.exitCode, 0);
        const QImage shot(file);
        QCOMPARE(shot.size(), QSize(1300, 720));
    }

    void badArguments() {
        QProcess p;
        p.start(QStringLiteral(ORVANEL_DRIVE_EXE), {"--host", m_server->hostPort()});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(p.readAllStandardError().contains("--password"));
    }
};

QTEST_GUILESS_MAIN(TestDrive)
#include "tst_drive.moc"
