#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebEngineView>

namespace orvanel {

// The browser's own pages (a load error, an unreachable server) speak French
// whatever the user's locale. Takes effect only before the browser engine
// starts; a --lang already given in QTWEBENGINE_CHROMIUM_FLAGS is kept.
void useFrenchBrowserPages();

// The pages' content reaches screen readers (AT-SPI on Linux): the engine
// exposes it only when told so before it starts. A value already set is kept.
void exposePagesToScreenReaders();

// One embedded browser pane. Navigation is asynchronous: the pane loads and
// renders the page on its own and nobody waits for it.
class WebPane : public QWebEngineView {
    Q_OBJECT
    Q_PROPERTY(QString lastRequestedUrl READ lastRequestedUrl)
public:
    WebPane(const QString &name, QWidget *parent = nullptr);

    void navigate(const QString &url);
    // While held, the pane stays hidden and its navigations wait (in order)
    // until release(): showing a pane or loading a page starts the whole
    // browser engine, which should not delay the window's first appearance.
    void hold();
    void release();
    // Releases the pane once the widget holding it comes on screen (its tab
    // is chosen), if nothing released it before.
    void releaseWhenShown();
    bool hasWaitingPages() const { return !m_waiting.isEmpty(); }
    // Outside the pane's history these do nothing.
    void back();
    void forward();

    // The URL last asked for with navigate(), credentials included.
    const QString &lastRequestedUrl() const { return m_lastRequested; }

signals:
    // The page brought a widget of its own that takes the focus for the
    // pane (its focus proxy): whoever ordered Tab through the pane orders
    // it again.
    void focusTargetChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_lastRequested;
    bool m_held = false;
    QStringList m_waiting;
    QPointer<QWidget> m_focusTarget;
};

} // namespace orvanel
