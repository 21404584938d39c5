// Built without the version section: the start-up must stop at the About
// figures, with the splash left as the only window.
#include "app/main_window.h"
#include "app/splash.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>

using namespace orvanel;

class TestStartupWithoutVersion : public QObject {
    Q_OBJECT
private slots:
    // The fetcher counts its calls and returns empty data, so the final check can show that
    // start() threw before any index was requested.
    void startStopsAtTheVersion() {
        int fetches = 0;
        TFWEB window(ContentBases::forHost("127.0.0.1:9", "pw"));
        window.setIndexFetcher([&fetches](const QString &) {
            ++fetches;
            return QByteArray();
        });
        // start() has to throw std::runtime_error; reaching QFAIL means the start-up ran past the
        // version check.
        try {
            window.start();
            QFAIL("start-up went through without version information");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Les informations de version de sont pas inclues"));
        }
        // Once start() has thrown, the splash still exists and is shown, the main window stays
        // hidden, and its title already has the expected value.
        QVERIFY(window.splash());
        QVERIFY(window.splash()->isVisible());
        QCOMPARE(fetches, 0);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("ORVANEL - ACCES AUX BASES DE DONNEES"));
    }
};

int main(int argc, char *argv[]) {
    // Qt requires this attribute to be set before the QApplication is constructed, so it comes
    // first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStartupWithoutVersion test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_without_version.moc"
