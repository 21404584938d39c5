// The real program against nginx serving the generated demo site on the
// content host compiled into the build (127.0.0.1:8737 by default).
#include "app/main_window.h"
#include "app/web_pane.h"
#include "browse/names_header.h"
#include "deployment.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel;

namespace {

const QString kHost = QStringLiteral(ORVANEL_CONTENT_HOST);

// Tells whether anything accepts a local TCP connection on the port within 200 ms. It is polled
// while the server starts.
bool portAnswers(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(200);
}

// Request lines of the access log: "PATH STATUS".
QStringList accessLog(const QString &path) {
    // The whole file is read again on every call, so a poll sees lines written since the last one.
    // A file that cannot be opened yet gives an empty list, which the polling treats as "not yet".
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // Keeps the quoted GET target and the status after it, so "GET /a.txt" 200 becomes "/a.txt
    // 200". Other lines are dropped.
    static const QRegularExpression line(QStringLiteral("\"GET (\\S+)\" (\\d+)"));
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const auto m = line.match(QString::fromUtf8(raw));
        if (m.hasMatch())
            out << m.captured(1) + u' ' + m.captured(2);
    }
    return out;
}

// QTest::qWait keeps the event loop running between reads, so an in-process window goes on loading
// while this polls every 200 ms.
bool waitForLogLine(const QString &logPath, const QString &wanted, int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (accessLog(logPath).contains(wanted))
            return true;
        QTest::qWait(200);
    }
    return false;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_server;
    // Every case shares one log, so requests made by earlier cases stay in it.
    QString m_log;
    quint16 m_port = 0;

private slots:
    void initTestCase() {
        if (!kHost.startsWith(QStringLiteral("127.0.0.1:")))
            QSKIP("this build's content host is not on 127.0.0.1");
        m_port = quint16(kHost.section(u':', 1).toUInt());
        {
            // Binding the port shows that nothing else serves there, which portAnswers could not
            // tell apart from nginx. The probe closes at the end of the block, which frees the
            // port for the server.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, m_port))
                QSKIP(qPrintable(QStringLiteral("port %1 (the compiled-in content host) is busy; "
                                                "stop what listens there to run this test")
                                     .arg(m_port)));
        }
        QVERIFY(m_dir.isValid());
        const QString site = m_dir.filePath("site");
        // The site must be generated, with exit code 0, before the server is started on it.
        QCOMPARE(QProcess::execute(QStringLiteral(ORVANEL_SITE_TOOL),
                                   {"generate", site, "--scale", "demo"}),
                 0);
        const QString state = m_dir.filePath("state");
        m_log = state + "/access.log";
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral(SERVE_SITE_SCRIPT),
                       {"--root", site, "--port", QString::number(m_port), "--state", state,
                        "--password", QStringLiteral(ORVANEL_CONTENT_PASSWORD), "--lifetime",
                        "300"});
        QVERIFY(m_server.waitForStarted());
        // Polls every 100 ms for up to 15 s. The check after the loop probes once more, so a
        // server that comes up right at the deadline still passes.
        QDeadlineTimer deadline(15000);
        while (!portAnswers(m_port) && !deadline.hasExpired())
            QTest::qWait(100);
        QVERIFY2(portAnswers(m_port), "nginx did not come up");
    }

    void cleanupTestCase() {
        // The server is not running if an earlier QSKIP kept it from starting.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }

    void theProgramLoadsTheIndexThenTheFirstPage() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The program runs as a separate process, so the server's log is the only evidence of what
        // it loaded.
        program.start(QStringLiteral(ORVANEL_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        const bool firstPage = waitForLogLine(
            m_log, QStringLiteral("/integral/quorvel/noms3/00/00001.html 200"), 60000);
        // The program is stopped before the check, so it does not outlive a failure.
        program.kill();
        program.waitForFinished(10000);
        QVERIFY2(firstPage, "the first names page was not served");

        QStringList files;
        // The comparison takes every .txt entry of the shared log, in order. It holds only because
        // this case runs first, before the next case's window loads the index again.
        for (const QString &entry : accessLog(m_log)) {
            if (entry.contains(".txt"))
                files << entry;
        }
        QCOMPARE(files,
                 QStringList({"/logiciels/versions.txt 200", "/integral/quorvel/aN1.txt 200",
                              "/integral/quorvel/aN2.txt 200", "/integral/quorvel/aN3.txt 200",
                              "/integral/quorvel/aO1.txt 200", "/integral/quorvel/aO2.txt 200",
                              "/integral/quorvel/aL1.txt 200", "/integral/quorvel/aL2.txt 200"}));
    }

    void aRegisterChoiceLoadsItsPage() {
        TFWEB window(ContentBases::deployment());
        window.start();
        window.show();
        WebPane *webqvl = window.webPane("webqvl");
        QSignalSpy finished(webqvl, &QWebEngineView::loadFinished);
        // The first finished load is the register pane's start page. Its argument is true when the
        // load succeeded.
        QVERIFY(finished.wait(30000));
        QVERIFY(finished.last().first().toBool());

        auto *cbN12 = window.findChild<QComboBox *>("cbN12");
        QVERIFY(cbN12->count() > 2);
        const int entry = 2;
        cbN12->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, so the choice a user would make is signalled by
        // hand.
        emit cbN12->activated(entry);
        // Entry 2 of the list matches element 1 of Code1GIS. Characters 1 and 2 of that code name
        // the register folder, so "05" gives "registres3/05/00001.html".
        const QString code = window.names()->Code1GIS().at(entry - 1);
        const QString path = "/integral/quorvel/registres3/" + code.mid(1, 2) + "/00001.html";
        QCOMPARE(webqvl->lastRequestedUrl(), ContentBases::deployment().content + path.mid(1));
        // Clearing the spy makes last() refer to the new page's load, not the start page's.
        finished.clear();
        QVERIFY(finished.wait(30000));
        QVERIFY(finished.last().first().toBool());
        QVERIFY(webqvl->url().toString().endsWith(path));
        QVERIFY(waitForLogLine(m_log, path + " 200", 5000));
    }
};

int main(int argc, char *argv[]) {
    // Qt WebEngine needs this attribute set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_end_to_end.moc"
