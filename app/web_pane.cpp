#include "app/web_pane.h"

#include <QUrl>
#include <QWebEngineHistory>

namespace orvanel {

WebPane::WebPane(const QString &name, QWidget *parent) : QWebEngineView(parent) {
    setObjectName(name);
}

void WebPane::navigate(const QString &url) {
    m_lastRequested = url;
    // The credentials in the URL answer the server's challenge.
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
