#include "app/web_pane.h"

#include <QEvent>
#include <QUrl>

#include <QWebEngineHistory>
#include <utility>

namespace orvanel {

void useFrenchBrowserPages() {
    // The engine takes its interface language from this switch, not from the
    // profile's Accept-Language, and finds its fr.pak next to its resources.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--lang="))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--lang=fr");
}

void exposePagesToScreenReaders() {
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

WebPane::WebPane(const QString &name, QWidget *parent) : QWebEngineView(parent) {
    // Before this pane's page starts the engine, for whoever did not call
    // them at program start.
    useFrenchBrowserPages();
    exposePagesToScreenReaders();
    setObjectName(name);
}

void WebPane::navigate(const QString &url) {
    m_lastRequested = url;
    if (m_held) {
        m_waiting.append(url);
        return;
    }
    // The credentials in the URL answer the server's challenge.
    load(QUrl(url));
}

void WebPane::hold() {
    m_held = true;
    hide();
}

void WebPane::release() {
    if (!m_held)
        return;
    m_held = false;
    show();
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &url : waiting)
        load(QUrl(url));
}

bool WebPane::event(QEvent *event) {
    const bool handled = QWebEngineView::event(event);
    // The engine makes its widget, gives it the focus for the pane, then
    // shows it (polished then).
    const QEvent::Type type = event->type();
    if ((type == QEvent::ChildPolished || type == QEvent::ChildRemoved) &&
        focusProxy() != m_focusTarget) {
        m_focusTarget = focusProxy();
        emit focusTargetChanged();
    }
    return handled;
}

void WebPane::releaseWhenShown() {
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

bool WebPane::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Show) {
        watched->removeEventFilter(this);
        release();
    }
    return QWebEngineView::eventFilter(watched, event);
}

void WebPane::back() {
    if (history()->canGoBack())
        QWebEngineView::back();
}

void WebPane::forward() {
    if (history()->canGoForward())
        QWebEngineView::forward();
}

} // namespace orvanel
