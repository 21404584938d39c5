// Opens the plate viewer on JPEG files read from disk (on a worker thread,
// as a download would come). With --shots DIR it takes screenshots of the
// whole screen (fitted, zoomed in, a missing plate) and quits.
//
//   plate_viewer_demo [--shots DIR] FILE.jpg...     (a missing FILE fails)
#include "plates/plate_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

using namespace orvanel;

namespace {

void shoot(const QString &dir, const QString &name) {
    const QString path = QDir(dir).filePath(name);
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString shots;
    if (args.size() >= 2 && args.first() == QLatin1String("--shots")) {
        shots = args.at(1);
        args = args.mid(2);
        QDir().mkpath(shots);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: plate_viewer_demo [--shots DIR] FILE.jpg...\n");
        return 2;
    }
    // The plate code is the file's base name; the "content base" is empty and
    // the URL is mapped back to the file by its code.
    std::vector<PlateEntry> plates;
    QHash<QString, QString> files;
    for (const QString &path : args) {
        const QString code = QFileInfo(path).completeBaseName();
        plates.push_back({code, QStringLiteral("Registre de démonstration, planche %1").arg(code)});
        files.insert(code, path);
    }
    PlateImageSource source = [files, &app](const QString &url, PlateDone done) {
        const QString path = files.value(url.section(QLatin1Char('/'), -1).chopped(4));
        auto *watcher = new QFutureWatcher<QByteArray>(&app);
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
            const QByteArray body = watcher->result();
            watcher->deleteLater();
            done(body, !body.isEmpty());
        });
        watcher->setFuture(QtConcurrent::run([path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }));
    };
    PlateViewer *viewer = PlateViewer::open(plates, 0, QString(), ViewerImages{source, {}});
    if (shots.isEmpty())
        return app.exec();

    QTimer::singleShot(2000, viewer, [=] {
        shoot(shots, QStringLiteral("viewer_fitted.png"));
        PlateCanvas *c = viewer->canvas();
        // Six wheel notches in, around a point in the upper left of the plate.
        const QPointF at =
            c->placement().origin +
            QPointF(c->fullSize().width(), c->fullSize().height()) * c->placement().scale * 0.3;
        for (int i = 0; i < 6; ++i)
            c->zoomBy(kZoomStep, at);
        QTimer::singleShot(1500, viewer, [=] {
            shoot(shots, QStringLiteral("viewer_zoomed.png"));
            viewer->showPlate(int(plates.size()) - 1);
            QTimer::singleShot(1500, viewer, [=] {
                shoot(shots, QStringLiteral("viewer_last.png"));
                QApplication::quit();
            });
        });
    });
    return app.exec();
}
