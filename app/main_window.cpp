#include "app/main_window.h"

#include "app/about_panel.h"
#include "app/captions.h"
#include "app/plate_screen.h"
#include "app/selection_screen.h"
#include "app/splash.h"
#include "app/system_info.h"
#include "app/web_pane.h"
#include "browse/classes_header.h"
#include "browse/legal_persons_header.h"
#include "browse/names_header.h"
#include "browse/plate_filters.h"
#include "content/fetch.h"
#include "content/text_lines.h"
#include "plates/plate_detail.h"
#include "ui/view_bar.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

// The pictures live in this static library: register them before use.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace orvanel {

TFWEB::TFWEB(const ContentBases &bases, QWidget *parent)
    : QWidget(parent), m_bases(bases), m_loadClock(std::make_shared<LoadClock>()),
      m_fetcher(httpIndexFetcher(bases, m_loadLimits, m_loadClock)) {
    initPictures();
    setObjectName(QStringLiteral("TFWEB"));
    setWindowTitle(QString::fromUtf16(captions::kDesignCaption));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    setFont(defaultFont());
    // The designed client area; with the window frame it makes 1220 x 700.
    resize(1204, 661);
    setMinimumSize(1204, 661);

    m_screens = new QStackedWidget(this);
    m_screens->setObjectName(QStringLiteral("screens"));
    auto *anchors = new Anchors(this, QSize(1204, 661));
    anchors->place(m_screens, QRect(0, 0, 1204, 661), Anchors::All);

    pnBas1 = new SelectionScreen(m_index, m_bases.content);
    pnBas2 = new PlateScreen;
    pnBas2->setContentBase(m_bases.content);
    m_screens->addWidget(pnBas1);
    m_screens->addWidget(pnBas2);
    // A community chosen on the plate screen rewrites the header's rubric count.
    pnBas2->tsh2O->setShowRubricCount(
        [this](const QString &caption) { pnBas1->pnDHcommu->xlbO04->setText(caption); });
    connectSwitching();
}

TFWEB::~TFWEB() {
    delete m_splash;
}

void TFWEB::connectSwitching() {
    const ViewButtonBar *bar1 = pnBas1->pnDH1;
    connect(bar1->viewButton(0), &QPushButton::clicked, this, &TFWEB::xbt1N);
    connect(bar1->viewButton(1), &QPushButton::clicked, this, &TFWEB::xbt1L);
    connect(bar1->viewButton(2), &QPushButton::clicked, this, &TFWEB::xbt1O);
    connect(bar1->accessButton(), &QPushButton::clicked, this, &TFWEB::xbtAcc2);
    const ViewButtonBar *bar2 = pnBas2->pn2H;
    connect(bar2->viewButton(0), &QPushButton::clicked, this, &TFWEB::xbt2N);
    connect(bar2->viewButton(1), &QPushButton::clicked, this, &TFWEB::xbt2L);
    connect(bar2->viewButton(2), &QPushButton::clicked, this, &TFWEB::xbt2O);
    connect(bar2->accessButton(), &QPushButton::clicked, this, &TFWEB::xbtAcc1);
    connect(pnBas2->cb2ligne, &QComboBox::activated, this, &TFWEB::cb2ligneChange);
}

void TFWEB::setIndexFetcher(IndexFetcher fetcher) {
    m_fetcher = std::move(fetcher);
}

void TFWEB::setLoadLimits(const FetchLimits &own, const LoadDeadline &deadline) {
    m_loadLimits = own;
    m_loadClock->setDeadline(deadline);
    m_fetcher = httpIndexFetcher(m_bases, m_loadLimits, m_loadClock);
}

void TFWEB::setLoadStepObserver(std::function<void(int)> observer) {
    m_stepObserver = std::move(observer);
}

QList<WebPane *> TFWEB::webPanes() const {
    return {pnBas1->webdic, pnBas1->webarm, pnBas1->webqvl, pnBas1->webnom};
}

void TFWEB::start() {
    m_bPage2 = false;
    m_lecran = 1;

    m_loadClock->restart();
    m_splash = new TFCHX;
    connect(m_splash, &TFCHX::progressChanged, this, &TFWEB::loadProgress);
    connect(m_splash, &TFCHX::statusChanged, this, &TFWEB::loadStatus);
    m_splash->showNow();
    // While a fetch waits, the splash says so (no event loop runs: it repaints itself).
    m_loadClock->setWaitObserver([this](const FetchProgress &progress) {
        if (m_splash)
            m_splash->setStatus(progress);
    });

    pnBas1->about->setSystemInfo(ReadSystemInfo());
    sharePictures();
    CacheTabs(pnBas2->pc2);
    m_decoder.emplace();
    m_panesHeld = true;
    for (WebPane *pane : webPanes())
        pane->hold();

    LoadHooks hooks;
    hooks.advanceProgress = [this](int n) { m_splash->AdvanceProgress(n); };
    hooks.checkVersions = [this] { checkAvailableVersion(); };
    hooks.namesFirstState = [this](IndexData &data) {
        pnBas2->takeFirstState(data);
        pnBas1->takeFirstState(data);
    };
    hooks.stepDone = m_stepObserver;
    AjoutBases(m_index, m_fetcher, *m_decoder, hooks);

    pnBas1->showHeader(pnBas1->pnDHnoms);
    m_screens->setCurrentWidget(pnBas1);
    pnBas1->pnDHnoms->cbN13->setCurrentIndex(0);

    pnBas1->webdic->navigate(m_bases.site + QStringLiteral("aides/dico/gloss_a.html"));
    pnBas1->webarm->navigate(m_bases.site + QStringLiteral("demo/duva/ser_armoriaux.html"));
    pnBas1->webqvl->navigate(m_bases.content +
                             QStringLiteral("integral/quorvel/noms3/00/00001.html"));
    pnBas1->webnom->navigate(m_bases.content + QStringLiteral("integral/duva/ams/am_a_aa.html"));

    setWindowTitle(QString::fromUtf16(captions::kCaption));
    m_loadClock->setWaitObserver({});
    delete m_splash;
    m_splash = nullptr;
    pnBas1->PCT->setCurrentWidget(pnBas1->xtshDESC);
}

void TFWEB::showMaximisedCentred() {
    // Centred at its designed size, which is where it goes back when the user
    // leaves the maximised state; the window manager maximises it. A geometry
    // of the whole screen set here would place the client area at the top
    // and push the title bar off the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_maximiseAsked = true;
    showMaximized();
}

void TFWEB::keepOuterMinimum() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize minimum = QSize(1220, 700).shrunkBy(frame);
    // Growing the window to its minimum would resize it, and a resize ends
    // the maximised state: wait for the maximised size, which is larger.
    if (isMaximized() && (width() < minimum.width() || height() < minimum.height()))
        return;
    setMinimumSize(minimum);
}

void TFWEB::CacheTabs(QTabWidget *pages) {
    pages->tabBar()->hide();
    pages->setCurrentIndex(0);
}

void TFWEB::sharePictures() {
    // im01 carries the header picture and im00 the banner; the others get copies.
    const QPixmap header = pnBas1->pnDHclasse->background()->picture();
    const QPixmap banner = pnBas1->im00->picture();
    // im06 keeps a picture of its own: the banner is too low for pnDescr.
    const struct {
        StretchedImage *image;
        bool banner;
    } shares[] = {{pnBas1->pnDHcommu->background(), false}, // im02
                  {pnBas1->pnDHnoms->background(), false},  // im03
                  {pnBas2->tsh2L->background(), false},     // im04
                  {pnBas2->tsh2N->background(), false},     // im05
                  {pnBas2->im21, false},
                  {pnBas2->tsh2O->background(), false}, // im22
                  {pnBas2->im20, true},
                  {pnBas2->im24, false}};
    for (const auto &share : shares)
        share.image->setPicture(share.banner ? banner : header);
}

void TFWEB::checkAvailableVersion() {
    QStringList lines;
    try {
        const FetchResult list =
            FetchStreamResult(m_bases.site + QStringLiteral("logiciels/versions.txt"),
                              m_loadClock->limitsFor(m_loadLimits));
        if (list.end != FetchEnd::TooLarge)
            lines = readTextLines(list.body);
    } catch (...) {
        // An unreachable list only leaves the available version empty.
        lines.clear();
    }
    m_vversdis = findAvailableVersion(lines);
    pnBas1->about->setAvailableVersion(m_vversdis);
}

NamesHeader *TFWEB::names() const {
    return pnBas1->pnDHnoms;
}

QWidget *TFWEB::frontScreen() const {
    return m_screens->currentWidget();
}

QWidget *TFWEB::frontHeader() const {
    return pnBas1->frontHeader();
}

WebPane *TFWEB::webPane(const QString &name) const {
    for (WebPane *pane : webPanes()) {
        if (pane->objectName() == name)
            return pane;
    }
    return nullptr;
}

void TFWEB::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_framed)
        keepOuterMinimum();
    FormResize();
}

void TFWEB::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (!m_framed && isWindow()) {
        // Shown and framed by now, if a window manager runs at all.
        m_framed = true;
        const QScreen *screen = this->screen();
        if (m_maximiseAsked && isMaximized() && frameGeometry() == geometry() && screen) {
            // No window manager: the maximised state is only a hint, so fill
            // the screen ourselves.
            setGeometry(screen->availableGeometry());
        } else if (m_maximiseAsked && !isMaximized()) {
            // openbox drops the state asked for before the window was mapped:
            // ask again, now that it manages the window.
            showMaximized();
        }
        keepOuterMinimum();
    }
    if (!m_panesHeld)
        return;
    // The window is on screen: now the panes may start the browser engine.
    m_panesHeld = false;
    QTimer::singleShot(0, this, [this] {
        for (WebPane *pane : webPanes())
            pane->release();
    });
}

void TFWEB::closeEvent(QCloseEvent *event) {
    // FormClose: the alphabets go with the window.
    m_decoder.reset();
    QWidget::closeEvent(event);
}

// Which screen is in front, which view header or plate page shows on it.
// The plate grids are drawn by the plate screen; the classes and
// legal-persons page views by their own classes, once they exist.

void TFWEB::xbt1N() {
    pnBas1->showHeader(pnBas1->pnDHnoms);
    pnBas1->pnDHnoms->N1_Affichage();
}

void TFWEB::xbt1L() {
    pnBas1->showHeader(pnBas1->pnDHclasse);
    pnBas1->pnDHclasse->L1_Affichage();
}

void TFWEB::xbt1O() {
    pnBas1->showHeader(pnBas1->pnDHcommu);
    pnBas1->pnDHcommu->O1_Affichage();
}

void TFWEB::xbtAcc2() {
    m_bPage2 = true;
    m_screens->setCurrentWidget(pnBas2);
    // The top of the plate screen is drawn before the grid is built.
    pnBas2->pn2H1->repaint();
    for (QWidget *image : std::initializer_list<QWidget *>{
             pnBas2->im21, pnBas2->im24, pnBas2->tsh2O->background(), pnBas2->tsh2L->background(),
             pnBas2->tsh2N->background(), pnBas2->pnDescr->im06})
        image->repaint();

    pnBas2->tsh2N->cbN21->setCurrentIndex(0);
    pnBas2->cb2ligne->setCurrentIndex(0);
    // The plate screen always opens on the names view.
    pnBas2->pc2->setCurrentWidget(pnBas2->tsh2N);
    m_lecran = 1;
    pnBas2->pn2H1D->show();
    pnBas2->showLinesControls(true);
    // As if the user had chosen "Toutes les régions". The classes and
    // legal-persons tabs keep the choices the user left there.
    try {
        pnBas2->tsh2N->cbN21change();
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void TFWEB::xbtAcc1() {
    m_bPage2 = false;
    m_screens->setCurrentWidget(pnBas1);
}

void TFWEB::xbt2N() {
    m_lecran = 1;
    pnBas2->pn2H1D->show();
    pnBas2->pc2->setCurrentWidget(pnBas2->tsh2N);
    pnBas2->showLinesControls(true);
    pnBas2->N2_Affichage();
}

void TFWEB::xbt2L() {
    m_lecran = 2;
    pnBas2->pc2->setCurrentWidget(pnBas2->tsh2L);
    pnBas2->pn2H1D->hide();
    pnBas2->L2_Affichage();
}

void TFWEB::xbt2O() {
    m_lecran = 3;
    pnBas2->pn2H1D->hide();
    pnBas2->pc2->setCurrentWidget(pnBas2->tsh2O);
    pnBas2->showLinesControls(false);
    pnBas2->O2_Affichage();
}

void TFWEB::FormResize() {
    // The selection screen has nothing to rebuild.
    if (!m_bPage2)
        return;
    if (m_lecran == 1)
        pnBas2->N2_Affichage();
    else if (m_lecran == 2)
        pnBas2->L2_Affichage();
    else
        pnBas2->O2_Affichage();
}

void TFWEB::cb2ligneChange() {
    QWidget *page = pnBas2->pc2->currentWidget();
    if (page == pnBas2->tsh2O)
        pnBas2->O2_Affichage();
    else if (page == pnBas2->tsh2N)
        pnBas2->N2_Affichage();
    else if (page == pnBas2->tsh2L)
        pnBas2->L2_Affichage();
}

} // namespace orvanel
