// orvanel-drive: runs the real main window against a content server and takes
// a user's actions from standard input, one command a line.
//
//   orvanel-drive --host HOST[:PORT] --password PW [--width W --height H]
#include "app/captions.h"
#include "app/main_window.h"
#include "tools/drive/driver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The text is encoded as UTF-8 and flushed at once, so a program reading the pipe sees each
// command's output before the next command line is read.
void writeTo(FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Exit code 2 is kept for bad arguments, apart from 1, which start-up and command failures return.
int usage(const char *why) {
    std::fprintf(stderr,
                 "error: %s\nusage: orvanel-drive --host HOST[:PORT] --password PW "
                 "[--width W --height H]\n",
                 why);
    return 2;
}

struct Options {
    QString host;
    QString password;
    int width = 1204; // the designed client area
    int height = 661;
};

// Every option takes the next argument as its value, and a later repeat of an option wins. A
// trailing option with no value fails. The size check runs after each pair, so "--width abc"
// (toInt gives 0 and clears ok) or "--height 0" stops parsing with "bad window size".
bool parse(int argc, char *argv[], Options &o, const char *&why) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            why = "an option lacks its value";
            return false;
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        bool ok = true;
        if (arg == "--host")
            o.host = value;
        else if (arg == "--password")
            o.password = value;
        else if (arg == "--width")
            o.width = value.toInt(&ok);
        else if (arg == "--height")
            o.height = value.toInt(&ok);
        else {
            why = "unknown option";
            return false;
        }
        if (!ok || o.width <= 0 || o.height <= 0) {
            why = "bad window size";
            return false;
        }
    }
    if (o.host.isEmpty() || o.password.isEmpty()) {
        why = "--host and --password are required";
        return false;
    }
    return true;
}

// Before the application exists: the platform and the browser engine read these.
void prepareEnvironment() {
    // The offscreen platform is chosen only when the user named no platform and neither an X nor a
    // Wayland display is set, so the tool can run headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // When running as root, the browser engine's sandbox is turned off unless the variable is
    // already set, even to an empty value.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Events are pumped in 10 ms steps for at most 5 seconds until the native window is exposed. After
// the deadline the program goes on regardless, and the final idle(0) handles events posted in the
// meantime.
void waitExposed(QWidget &window) {
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !(window.windowHandle() && window.windowHandle()->isExposed()))
        orvanel::drive::Driver::idle(10);
    orvanel::drive::Driver::idle(0);
}

} // namespace

int main(int argc, char *argv[]) {
    Options options;
    const char *why = nullptr;
    if (!parse(argc, argv, options, why))
        return usage(why);
    prepareEnvironment();

    // Qt reads this attribute only when it is set before the QApplication is constructed, so it
    // cannot move below the next line.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the web panes
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(orvanel::kApplicationTitle));

    orvanel::TFWEB window(orvanel::ContentBases::forHost(options.host, options.password));
    // Start-up errors may quote the password, so every occurrence is masked before the message
    // reaches stderr.
    try {
        window.start();
    } catch (const std::exception &e) {
        QString text = QString::fromLocal8Bit(e.what());
        text.replace(options.password, QStringLiteral("********"));
        writeTo(stderr, QStringLiteral("error: start-up failed: ") + text + u'\n');
        return 1;
    }
    // The window is resized before show(), so it is first exposed at the requested size.
    window.resize(options.width, options.height);
    window.show();
    waitExposed(window);

    orvanel::drive::Driver driver(&window, options.password);
    int status = 0;
    // One command per pass of the event loop, as if each came from the user.
    std::function<void()> next = [&] {
        std::string raw;
        if (!std::getline(std::cin, raw)) {
            app.quit();
            return;
        }
        const bool ok = driver.run(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
        writeTo(stdout, driver.takeOutput());
        if (!ok) {
            writeTo(stderr, QStringLiteral("error: ") + driver.error() + u'\n');
            status = 1;
            app.quit();
            return;
        }
        QTimer::singleShot(0, &app, next);
    };
    QTimer::singleShot(0, &app, next);
    app.exec();
    return status;
}
