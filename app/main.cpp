#include "app/captions.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "app/web_pane.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

int main(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the web panes
    orvanel::useFrenchBrowserPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(orvanel::kApplicationTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    // Lets the desktop match our windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVANEL_APP_ID));
    // The toolkit's own dialogs (saving a plate, the print preview) in French too.
    QTranslator toolkitFrench;
    if (toolkitFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitFrench);

    orvanel::TFWEB window(orvanel::ContentBases::deployment());
    try {
        window.start();
    } catch (const std::exception &e) {
        // The start-up stopped: the splash stays as the only window and
        // closing it ends the program.
        QMessageBox::critical(window.splash(), QString::fromUtf16(orvanel::kApplicationTitle),
                              QString::fromLocal8Bit(e.what()));
        if (!window.splash())
            return 1;
        return app.exec();
    }
    window.showMaximisedCentred();
    return app.exec();
}
