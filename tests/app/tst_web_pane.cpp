/*
 * Runs WebPane, a QWebEngineView, against a local TestServer that serves two small HTML pages
 * behind authentication. Every URL carries the credentials inside it. initTestCase has to run
 * first, because each test builds its URLs from m_content and needs the server to be up. A shared
 * helper creates its loadFinished spy before navigating and then waits on it. The tests check that
 * credentials in the URL succeed, that held navigations send nothing until released, that engine
 * error pages are in French, and how back and forward behave at both ends of the history.
 */
#include "app/web_pane.h"
#include "tests/support/test_server.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineHistory>

#include <QWebEnginePage>
#include <memory>

using namespace orvanel;
using namespace orvanel::testing;

namespace {
// Builds a minimal page whose title and body are both the given text, so a test can tell which
// page loaded by reading title(); for example, page("Page A") gives a document titled "Page A".
QByteArray page(const char *title) {
    return QByteArray("<html><head><title>") + title + "</title></head><body>" + title +
           "</body></html>";
}
} // namespace

class TestWebPane : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    QString m_content; // with credentials, like the content base

    // Returns true only if loadFinished arrives within 20 s with its ok argument true. The spy is
    // created before navigate() so that a fast load cannot be missed.
    static bool loadAndWait(WebPane &pane, const QString &url) {
        QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
        pane.navigate(url);
        return finished.wait(20000) && finished.first().first().toBool();
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<TestServer>();
        m_server->setFile("/integral/a.html", page("Page A"), 200, "text/html");
        m_server->setFile("/integral/b.html", page("Page B"), 200, "text/html");
        // Protecting the /integral/ prefix makes both pages raise a challenge, so a load only
        // succeeds when the credentials embedded in m_content are sent.
        m_server->requireAuth("/integral/", "zazoreve", "pw4test7");
        // The host and port come from the running server, so this URL can only be built after the
        // server exists.
        m_content =
            QStringLiteral("http://zazoreve:pw4test7@%1/integral/").arg(m_server->hostPort());
    }

    void credentialsInTheUrlAnswerTheChallenge() {
        WebPane pane("webqvl");
        pane.resize(400, 300);
        pane.show();
        QVERIFY(loadAndWait(pane, m_content + "a.html"));
        QCOMPARE(pane.title(), QStringLiteral("Page A"));
        // lastRequestedUrl() returns the URL exactly as it was given, credentials included.
        QCOMPARE(pane.lastRequestedUrl(), m_content + "a.html");
    }

    // navigate() on a held pane records the URL at once but sends no request; only release() makes
    // the server see it.
    void heldNavigationsWaitForRelease() {
        // Clears requests left over from earlier tests so that the log check below only sees this
        // test's traffic.
        m_server->clearLog();
        WebPane pane("webqvl");
        pane.show();
        pane.hold();
        pane.navigate(m_content + "b.html");
        QCOMPARE(pane.lastRequestedUrl(), m_content + "b.html");
        // The 300 ms pause gives a pane that is wrongly unheld time to reach the server before the
        // log is read.
        QTest::qWait(300);
        QVERIFY(!m_server->requestLog().contains("/integral/b.html"));

        // The spy is created before release() so that the load it starts is caught.
        QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
        pane.release();
        QVERIFY(finished.wait(20000));
        QCOMPARE(pane.title(), QStringLiteral("Page B"));
        QVERIFY(m_server->requestLog().contains("/integral/b.html"));
    }

    // A held pane in a place not on screen (a tab not chosen) is released
    // once that place shows.
    void releasedWhenItsPlaceShows() {
        m_server->clearLog();
        QWidget place;
        place.resize(400, 300);
        // The pane is a child of a widget that is not shown, standing in for a tab that has not
        // been chosen; releaseWhenShown() arms the release for when that parent appears.
        auto *pane = new WebPane("webarm", &place);
        pane->hold();
        pane->navigate(m_content + "a.html");
        pane->releaseWhenShown();
        QTest::qWait(300);
        QVERIFY(!m_server->requestLog().contains("/integral/a.html"));
        QVERIFY(pane->isHidden());

        QSignalSpy finished(pane, &QWebEngineView::loadFinished);
        // Showing the parent shows the pane as well, which triggers the release and the load.
        place.show();
        QVERIFY(finished.wait(20000));
        QCOMPARE(pane->title(), QStringLiteral("Page A"));
        QVERIFY(pane->isVisible());
    }

    // The tests run under LC_ALL=C: the engine's own pages must still be French.
    void browserPagesAreFrench() {
        // Listening on a free localhost port and closing it again yields a port that should refuse
        // connections, so the load fails and the engine shows its own error page.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();

        WebPane pane("webqvl");
        pane.resize(600, 400);
        pane.show();
        QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
        pane.navigate(QStringLiteral("http://127.0.0.1:%1/integral/a.html").arg(closedPort));
        QVERIFY(finished.wait(20000));
        // The first argument of loadFinished is the ok flag; here it must be false.
        QVERIFY(!finished.first().first().toBool());

        // The error page comes after the failed load: wait for its text.
        // Shared: answers still on their way may arrive after this test.
        const auto text = std::make_shared<QString>();
        // Each retry asks for the page text again; the condition reads whatever the last finished
        // callback stored, until the text contains the word or 20 s pass.
        QTRY_VERIFY_WITH_TIMEOUT((pane.page()->toPlainText([text](const QString &t) { *text = t; }),
                                  text->contains(QStringLiteral("inaccessible"))),
                                 20000);
        QVERIFY2(text->contains(QStringLiteral("Ce site est inaccessible")), qPrintable(*text));
        // Also checks that no English wording got through alongside the French.
        QVERIFY(!text->contains(QStringLiteral("This site can")));
    }

    void backAndForward() {
        WebPane pane("webnom");
        pane.show();
        // Nothing to go back to: nothing happens.
        pane.back();
        // With an empty history, back() and forward() must neither crash nor start a load.
        pane.forward();
        QVERIFY(loadAndWait(pane, m_content + "a.html"));
        pane.back();
        // The pause gives time for any unexpected navigation before the title is checked; with a
        // single history entry the page stays on Page A.
        QTest::qWait(200);
        QCOMPARE(pane.title(), QStringLiteral("Page A"));

        QVERIFY(loadAndWait(pane, m_content + "b.html"));
        // One spy serves both moves, because each wait() waits for a new emission.
        QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
        pane.back();
        QVERIFY(finished.wait(20000));
        QCOMPARE(pane.title(), QStringLiteral("Page A"));
        pane.forward();
        QVERIFY(finished.wait(20000));
        QCOMPARE(pane.title(), QStringLiteral("Page B"));
        pane.forward(); // at the end of the history
        // Without the pause, a wrongly started load could land after the title check.
        QTest::qWait(200);
        QCOMPARE(pane.title(), QStringLiteral("Page B"));
    }
};

int main(int argc, char *argv[]) {
    // Must be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebPane test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_web_pane.moc"
