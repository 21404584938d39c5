#pragma once
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "index/index_data.h"
#include "index/index_loader.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace orvanel {

class PlateScreen;
class Screen;
class SearchHit;
class SearchPanel;
class SelectionScreen;
class TFCHX;
class WebPane;

// The main window: owns both screens and the loaded index, runs the
// start-up and switches between screens and views. Create it, call start()
// (which loads everything behind the splash), then show it.
class TFWEB : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool bPage2 READ bPage2)
    Q_PROPERTY(int lecran READ lecran)
    Q_PROPERTY(QString vversdis READ vversdis)
public:
    explicit TFWEB(const ContentBases &bases, QWidget *parent = nullptr);
    ~TFWEB() override;

    // Replaces how the index files are fetched (before start()).
    void setIndexFetcher(IndexFetcher fetcher);
    // Bounds of the start-up fetches and the load's own deadline (before
    // start()); replaces the index fetcher by the HTTP one under those bounds.
    void setLoadLimits(const FetchLimits &own, const LoadDeadline &deadline);
    // Called after each step of the index load (timings).
    void setLoadStepObserver(std::function<void(int step)> observer);
    // The start-up sequence: splash, About texts, pictures, index load, first
    // pages. Throws when a step fails (the splash then stays on screen).
    void start();
    // Maximised, centred on the screen first.
    void showMaximisedCentred();

    // Screens and views.
    void xbt1N();
    void xbt1L();
    void xbt1O();
    void xbtAcc2();
    void xbtAcc1();
    void xbt2N();
    void xbt2L();
    void xbt2O();
    void FormResize();
    void cb2ligneChange();

    // The search box, over the screen in front (its button, Ctrl+F).
    void openSearch();
    // The keys' list (F1), over the window.
    void showShortcuts();
    SearchPanel *searchPanel() const { return m_search; }
    // Opens a hit as the user would by hand, on the screen in front: the view
    // of its kind as its view button shows it, then its lists top to bottom.
    void openSearchHit(const SearchHit &hit);

    bool bPage2() const { return m_bPage2; }
    // The view the plate screen shows (1 names, 2 classes, 3 legal persons).
    int lecran() const;
    const QString &vversdis() const { return m_vversdis; }
    const IndexData &index() const { return m_index; }
    SelectionScreen *selectionScreen() const { return pnBas1; }
    PlateScreen *plateScreen() const { return pnBas2; }
    TFCHX *splash() const { return m_splash; }
    bool alphabetsReady() const { return m_decoder.has_value(); }
    QWidget *frontScreen() const;
    // The screen in front, for what both screens do alike.
    Screen *front() const;
    QWidget *frontHeader() const;
    WebPane *webPane(const QString &name) const;

signals:
    // The splash's bar after each advance of the load.
    void loadProgress(int position);
    // The splash's line when it changes while the load waits on the server.
    void loadStatus(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Tab and Shift+Tab follow the order of the screen in front (or of the
    // search box while it has the focus), whatever the order the widgets
    // were made in: browser panes and thumbnails come and go.
    bool focusNextPrevChild(bool next) override;

private:
    void connectSwitching();
    // The window's keys: the views, the other screen, the pages, the tabs,
    // the search and the keys' list.
    void makeShortcuts();
    // The minimum size is the whole window's, frame included: known only
    // once the window manager has framed the window.
    void keepOuterMinimum();
    void sharePictures();
    void checkAvailableVersion();
    void releasePanes();
    QList<WebPane *> webPanes() const;

    ContentBases m_bases;
    std::shared_ptr<LoadClock> m_loadClock;   // before m_fetcher, which shares it
    std::shared_ptr<LoadBudget> m_loadBudget; // the same
    FetchLimits m_loadLimits;
    IndexFetcher m_fetcher;
    std::function<void(int)> m_stepObserver;
    IndexData m_index;
    std::optional<Descrambler> m_decoder; // pAlphC / pAlphV
    QString m_vversdis;
    bool m_panesHeld = false; // until the window has first been painted
    bool m_framed = false;    // the window manager's frame is known
    bool m_maximiseAsked = false;
    bool m_bPage2 = false;

    TFCHX *m_splash = nullptr;
    QStackedWidget *m_screens = nullptr;
    SelectionScreen *pnBas1 = nullptr;
    PlateScreen *pnBas2 = nullptr;
    SearchPanel *m_search = nullptr;
};

} // namespace orvanel
