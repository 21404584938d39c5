// Drives the main window through its screens under a real display and takes
// a screenshot of the whole screen at each stop (ImageMagick's import).
// Usage: orvanel_screenshot_driver OUTDIR HOST:PORT PASSWORD
#include "app/main_window.h"
#include "app/splash.h"
#include "browse/names_header.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

using namespace orvanel;

namespace {
QString g_outDir;

void screenshot(const QString &name) {
    const QString path = QDir(g_outDir).filePath(name + QStringLiteral(".png"));
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), path});
    std::printf("%s\n", qPrintable(path));
}
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR HOST:PORT PASSWORD\n", argv[0]);
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_outDir);
    const ContentBases bases =
        ContentBases::forHost(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    TFWEB window(bases);
    // A slow server: each index file takes a while, so that the splash can be
    // seen with its bar part way.
    const IndexFetcher http = httpIndexFetcher(bases);
    window.setIndexFetcher([http](const QString &file) {
        QThread::msleep(400);
        if (file == QLatin1String("aO1.txt"))
            screenshot(QStringLiteral("01-splash"));
        return http(file);
    });
    window.start();
    window.showMaximisedCentred();

    const auto click = [&window](const char *name) {
        window.findChild<QPushButton *>(QLatin1String(name))->click();
    };
    const auto tabs = window.findChild<QTabWidget *>(QStringLiteral("PCT"));
    std::vector<std::pair<int, std::function<void()>>> steps = {
        {5000, [] { screenshot(QStringLiteral("02-names-header")); }},
        {0, [&] { click("xbtBas2"); }},
        {1500, [] { screenshot(QStringLiteral("03-classes-header")); }},
        {0, [&] { click("xbtBas3"); }},
        {1500, [] { screenshot(QStringLiteral("04-communities-header")); }},
        {0,
         [&] {
             click("xbtBas1");
             tabs->setCurrentIndex(3);
         }},
        {1500, [] { screenshot(QStringLiteral("05-about")); }},
        {0,
         [&] {
             tabs->setCurrentIndex(0);
             auto *cbN12 = window.findChild<QComboBox *>(QStringLiteral("cbN12"));
             cbN12->setCurrentIndex(qMin(2, cbN12->count() - 1));
             window.names()->cbN12change();
         }},
        {4000, [] { screenshot(QStringLiteral("06-register-page")); }},
        {0, [&] { click("xbtAcces2"); }},
        {1500, [] { screenshot(QStringLiteral("07-plate-screen")); }},
        {0, [&] { click("xbt2Bas2"); }},
        {1500, [] { screenshot(QStringLiteral("08-plate-screen-classes")); }},
        {0, [&] { QApplication::quit(); }},
    };
    int at = 0;
    for (const auto &step : steps) {
        at += step.first;
        QTimer::singleShot(at, &window, step.second);
    }
    return app.exec();
}
