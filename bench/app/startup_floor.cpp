// The floor of the start-up benchmark: the least a program of this kind does
// before its window is on screen, one window holding one web view on
// about:blank, shown maximised like the main window. It reports "painted" once
// the window is painted and "pages" once the view has loaded its page, then
// ends.
#include "bench/app/startup_marks.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <unistd.h>

using namespace orvanel::bench;

int main(int argc, char *argv[]) {
    sinceMain().start();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new QWebEngineView;
    layout->addWidget(view);
    // Ends once both have happened, in whichever order.
    int left = 2;
    const auto done = [&left](const char *what) {
        mark(what);
        if (--left == 0)
            _exit(0);
    };
    QObject::connect(view, &QWebEngineView::loadFinished, [&] { done("pages"); });
    view->load(QUrl(QStringLiteral("about:blank")));
    const FirstPaint painted(&window, [&] { done("painted"); });
    window.showMaximized();
    return app.exec();
}
