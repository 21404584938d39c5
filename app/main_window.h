#pragma once
#include "content/content_bases.h"
#include "content/descrambler.h"
#include "index/index_data.h"
#include "index/index_loader.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace orvanel {

class NamesView;
class StretchedImage;
class TFCHX;
class WebPane;

// The main window: both screens, their tabs and views, the loaded index.
// Create it, call start() (which loads everything behind the splash), then
// show it.
class TFWEB : public QWidget {
    Q_OBJECT
public:
    explicit TFWEB(const ContentBases &bases, QWidget *parent = nullptr);
    ~TFWEB() override;

    // Replaces how the index files are fetched (before start()).
    void setIndexFetcher(IndexFetcher fetcher);
    // Called after each step of the index load (timings).
    void setLoadStepObserver(std::function<void(int step)> observer);
    // The start-up sequence: splash, About texts, pictures, index load, first
    // pages. Throws when a step fails (the splash then stays on screen).
    void start();
    // Maximised, centred on the screen first.
    void showMaximisedCentred();

    // Hides the tab headers of the page control and makes its first page active.
    static void CacheTabs(QTabWidget *pages);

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
    // "Prec" / "Suiv" of the alphabetical base pane.
    void xbtPrecClick();
    void xbtSuivClick();

    bool bPage2() const { return m_bPage2; }
    int lecran() const { return m_lecran; }
    const QString &vversdis() const { return m_vversdis; }
    const IndexData &index() const { return m_index; }
    NamesView *names() const { return m_names; }
    TFCHX *splash() const { return m_splash; }
    bool alphabetsReady() const { return m_decoder.has_value(); }
    QWidget *frontScreen() const;
    QWidget *frontHeader() const;
    WebPane *webPane(const QString &name) const;

signals:
    // The splash's bar after each advance of the load.
    void loadProgress(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The minimum size is the whole window's, frame included: known only
    // once the window manager has framed the window.
    void keepOuterMinimum();
    void buildSelectionScreen();
    QWidget *buildAlphabeticalTab();
    QWidget *buildAboutTab();
    QWidget *buildRightPanel();
    QWidget *buildNamesHeader(QWidget *parent);
    QWidget *buildClassesHeader(QWidget *parent);
    QWidget *buildCommunitiesHeader(QWidget *parent);
    void buildPlateScreen();
    QWidget *buildPlatePages(QWidget *parent);

    StretchedImage *addImage(const QString &name, QWidget *parent,
                             const QString &picture = QString());
    QComboBox *addDropDown(const QString &name, QWidget *parent, QRect design, int rows,
                           int anchorEdges);
    QComboBox *dropDown(const QString &name) const;

    void sharePictures();
    void checkAvailableVersion();
    void applyIndexFirstState(const IndexData &data);
    void setAboutTexts();

    ContentBases m_bases;
    IndexFetcher m_fetcher;
    std::function<void(int)> m_stepObserver;
    IndexData m_index;
    std::optional<Descrambler> m_decoder; // pAlphC / pAlphV
    QString m_vversdis;
    bool m_panesHeld = false; // until the window has first been painted
    bool m_framed = false;    // the window manager's frame is known
    bool m_maximiseAsked = false;
    bool m_bPage2 = false;
    int m_lecran = 1;

    TFCHX *m_splash = nullptr;
    NamesView *m_names = nullptr;

    QStackedWidget *m_screens = nullptr; // pnBas1, pnBas2
    QStackedWidget *m_headers = nullptr; // pnDHnoms, pnDHclasse, pnDHcommu
    QWidget *pnBas1 = nullptr;
    QWidget *pnBas2 = nullptr;
    QTabWidget *PCT = nullptr;
    QWidget *xtshDESC = nullptr;
    QWidget *pnDHnoms = nullptr;
    QWidget *pnDHclasse = nullptr;
    QWidget *pnDHcommu = nullptr;
    QTabWidget *pc2 = nullptr;
    QWidget *tsh2N = nullptr;
    QWidget *tsh2L = nullptr;
    QWidget *tsh2O = nullptr;
    QWidget *pn2H1 = nullptr;
    QWidget *pn2H1D = nullptr;
    QComboBox *cb2ligne = nullptr;
    QLabel *xlblig = nullptr;
    QToolButton *bt2Prec = nullptr;
    QToolButton *bt2Suiv = nullptr;
    WebPane *webdic = nullptr;
    WebPane *webarm = nullptr;
    WebPane *webqvl = nullptr;
    WebPane *webnom = nullptr;
    QLabel *lb39 = nullptr;
    QLabel *lbUseRes = nullptr;
    QLabel *lbPhysMem = nullptr;
    QLabel *lbFreeRes = nullptr;
    QLabel *lbvvers = nullptr;
    QLabel *xlbO04 = nullptr;
    QHash<QString, StretchedImage *> m_images;
    QHash<QString, QComboBox *> m_dropDowns;
};

} // namespace orvanel
