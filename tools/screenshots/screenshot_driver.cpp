// Drives the main window through its screens under a real display and takes
// a screenshot of the whole screen at each stop (ImageMagick's import).
// Usage: orvanel_screenshot_driver OUTDIR HOST:PORT PASSWORD
#include "app/main_window.h"
#include "app/splash.h"
#include "plates/plate_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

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

// The grid's thumbnail of that name ("tbi5"), or nothing.
Thumbnail *thumbnail(TFWEB &window, const char *name) {
    return window.findChild<Thumbnail *>(QLatin1String(name));
}

// A left click at the widget's centre, as the mouse gives it.
void clickAtCentre(QWidget *widget) {
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The entry of that text chosen as from the list's popup: its handler runs.
void choose(QComboBox *combo, const QString &text) {
    const int i = combo->findText(text);
    if (i < 0) {
        std::fprintf(stderr, "no entry \"%s\" in %s\n", qPrintable(text),
                     qPrintable(combo->objectName()));
        return;
    }
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Types text key by key into the widget that has the focus, as the keyboard does.
void typeKeys(const QString &text) {
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &release);
    }
}

void pressKey(int key) {
    if (QWidget *focus = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &release);
    }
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
             const int i = qMin(2, cbN12->count() - 1);
             cbN12->setCurrentIndex(i);
             emit cbN12->activated(i);
         }},
        {4000, [] { screenshot(QStringLiteral("06-register-page")); }},
        {0, [&] { click("xbtAcces2"); }},
        {1500, [] { screenshot(QStringLiteral("07-plate-screen")); }},
        // The mouse rests on a wide thumbnail: its hint.
        {0,
         [&] {
             if (Thumbnail *t = thumbnail(window, "tbi5"))
                 QCursor::setPos(t->mapToGlobal(t->rect().center()));
         }},
        {2000, [] { screenshot(QStringLiteral("08-plate-screen-hint")); }},
        // A click on it: the plate in the detail panel.
        {0,
         [&] {
             QCursor::setPos(window.mapToGlobal(QPoint(window.width() - 20, 40)));
             if (Thumbnail *t = thumbnail(window, "tbi5"))
                 clickAtCentre(t);
         }},
        {1500, [] { screenshot(QStringLiteral("09-plate-detail")); }},
        {0, [&] { window.findChild<QAbstractButton *>(QStringLiteral("bt2Suiv"))->click(); }},
        {1500, [] { screenshot(QStringLiteral("10-plate-screen-page-2")); }},
        // A register of many double-page spreads: a grid of wide thumbnails.
        {0,
         [&] {
             const auto list = [&](const char *name) {
                 return window.findChild<QComboBox *>(QLatin1String(name));
             };
             choose(list("cbN21"), QStringLiteral("Île-de-France"));
             choose(list("cbN22"), QStringLiteral("Registre de l'Île-de-France, tome 3"));
         }},
        {1500, [] { screenshot(QStringLiteral("11-plate-screen-wide")); }},
        {0, [&] { click("xbt2Bas2"); }},
        {1500, [] { screenshot(QStringLiteral("12-plate-screen-classes")); }},
        // The search box on the plate screen, then a name opened from it.
        {0,
         [&] {
             click("xbtRech2");
             typeKeys(QStringLiteral("lefevre"));
         }},
        {1500, [] { screenshot(QStringLiteral("13-search-plate-screen")); }},
        {0,
         [&] {
             for (int i = 0; i < 12; ++i)
                 pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Return);
         }},
        {2500, [] { screenshot(QStringLiteral("14-search-hit-on-plate-screen")); }},
        // The same query on the selection screen (the box keeps it).
        {0,
         [&] {
             click("xbtAcces1");
             click("xbtRech1");
         }},
        {1500, [] { screenshot(QStringLiteral("15-search-selection-screen")); }},
        // Completion in a list: the names holding what is typed.
        {0,
         [&] {
             pressKey(Qt::Key_Escape);
             if (auto *names = window.findChild<QComboBox *>(QStringLiteral("cbN13"))) {
                 names->setFocus();
                 names->lineEdit()->clear();
                 typeKeys(QStringLiteral("aubig"));
             }
         }},
        {1500, [] { screenshot(QStringLiteral("16-list-completion")); }},
        // The keys' list (F1).
        {0,
         [&] {
             pressKey(Qt::Key_Escape);
             window.showShortcuts();
         }},
        {1500, [] { screenshot(QStringLiteral("17-keys-list")); }},
        {0, [&] { QApplication::quit(); }},
    };
    int at = 0;
    for (const auto &step : steps) {
        at += step.first;
        QTimer::singleShot(at, &window, step.second);
    }
    return app.exec();
}
