#pragma once
// What the start-up benchmark's child processes report, one line each on
// standard output as it happens: "NAME MS", MS counted from the start of
// main(). The parent times the lines' arrival from the launch.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace orvanel::bench {

inline QElapsedTimer &sinceMain() {
    static QElapsedTimer clock;
    return clock;
}

inline void mark(const char *name) {
    std::printf("%s %.1f\n", name, sinceMain().nsecsElapsed() / 1e6);
    std::fflush(stdout);
}

// Calls back once the window has been painted on screen the first time: the
// widgets paint their window, and it is flushed to the screen, while its
// first expose event is handled.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> painted)
        : m_window(window), m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && !m_done && watched == m_window->windowHandle() &&
            m_window->windowHandle()->isExposed()) {
            m_done = true;
            // Once this expose event has been handled.
            QMetaObject::invokeMethod(
                this, [this] { m_painted(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_painted;
    bool m_done = false;
};

} // namespace orvanel::bench
