#include "app/web_pane.h"

#include <QUrl>

#include <QWebEngineHistory>
#include <utility>

namespace orvanel {

WebPane::WebPane(const QString &name, QWidget *parent) : QWebEngineView(parent) {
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
}

void WebPane::release() {
    m_held = false;
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &url : waiting)
        load(QUrl(url));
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
