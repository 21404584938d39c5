// Opens the plate viewer on JPEG files read from disk (on a worker thread,
// as a download would come). With --shots DIR it takes screenshots of the
// whole screen (fitted, zoomed in, the next plate with the view kept, turned
// and inverted, compared, the keys list, the print preview, a missing plate)
// and quits.
//
//   plate_viewer_demo [--shots DIR] FILE.jpg...     (a missing FILE fails)
#include "plates/plate_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <functional>
#include <memory>

using namespace orvanel;

namespace {

// The whole screen, as `import -window root` takes it under Xvfb (window
// frames included); the screen's own grab where there is no import.
void shoot(const QString &dir, const QString &name) {
    const QString path = QDir(dir).filePath(name);
    if (QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), path}) != 0)
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The print preview's own texts in French, as in the program.
    QTranslator toolkitFrench;
    if (toolkitFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitFrench);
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
        static const QStringList names{QStringLiteral("Philippe Morel"),
                                       QStringLiteral("Anne Œillet"),
                                       QStringLiteral("Claude Lebœuf")};
        static const QStringList complements{QStringLiteral("échevin de Dijon"),
                                             QStringLiteral("marchande lingère"), QString()};
        const qsizetype k = qsizetype(plates.size()) % names.size();
        const QString label = QStringLiteral("Registre de démonstration");
        QString description = label + QStringLiteral(", ") + names[k];
        if (!complements[k].isEmpty())
            description += QStringLiteral(", ") + complements[k];
        plates.push_back({code, description, label, names[k], complements[k]});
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

    // One step after the other, each given time to draw (and to decode).
    struct Step {
        const char *shot; // taken after the action, when set
        std::function<void()> action;
    };
    PlateCanvas *c = viewer->canvas();
    const auto key = [viewer](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(viewer, &press);
    };
    const std::vector<Step> steps{
        {"viewer_fitted.png", [] {}},
        {"viewer_zoomed.png",
         [=] {
             // Six wheel notches in, around a point in the upper left of the plate.
             const QPointF at =
                 c->placement().origin + QPointF(c->fullSize().width(), c->fullSize().height()) *
                                             c->placement().scale * 0.3;
             for (int i = 0; i < 6; ++i)
                 c->zoomBy(kZoomStep, at);
         }},
        {"viewer_next_kept_view.png", [=] { key(Qt::Key_PageDown); }},
        {"viewer_turned_inverted.png",
         [=] {
             key(Qt::Key_0);
             key(Qt::Key_R);
             key(Qt::Key_I);
             key(Qt::Key_C);
             key(Qt::Key_C);
         }},
        {"viewer_compare.png",
         [=] {
             key(Qt::Key_Backspace);
             key(Qt::Key_R, Qt::ShiftModifier);
             key(Qt::Key_D);
             key(Qt::Key_PageDown);
             key(Qt::Key_Plus, Qt::ControlModifier);
             key(Qt::Key_Plus, Qt::ControlModifier);
         }},
        {"viewer_keys.png", [=] { key(Qt::Key_F1); }},
        {nullptr,
         [=] {
             key(Qt::Key_F1);
             key(Qt::Key_D);
             key(Qt::Key_P, Qt::ControlModifier); // the preview stays open: shot below
         }},
        {"viewer_print_preview.png", [] {}},
        {"viewer_missing_plate.png",
         [=] {
             if (QWidget *modal = QApplication::activeModalWidget())
                 modal->close();
             viewer->showPlate(int(plates.size()) - 1);
         }},
    };
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [=](std::size_t i) {
        if (i >= steps.size()) {
            QApplication::quit();
            return;
        }
        steps[i].action();
        QTimer::singleShot(1800, viewer, [=] {
            if (steps[i].shot)
                shoot(shots, QString::fromLatin1(steps[i].shot));
            (*next)(i + 1);
        });
    };
    QTimer::singleShot(2000, viewer, [=] { (*next)(0); });
    return app.exec();
}
