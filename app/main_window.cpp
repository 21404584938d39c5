#include "app/main_window.h"

#include "app/about_panel.h"
#include "app/captions.h"
#include "app/plate_screen.h"
#include "app/search_panel.h"
#include "app/selection_screen.h"
#include "app/shortcuts_help.h"
#include "app/splash.h"
#include "app/system_info.h"
#include "app/web_pane.h"
#include "content/fetch.h"
#include "content/text_lines.h"
#include "ui/failure.h"
#include "ui/focus.h"
#include "ui/widgets.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWidget>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace {

// The list of programs and their versions runs to a few lines: a server
// that sends more is not sending that list, and must not fill memory.
constexpr qint64 kVersionsBodyLimit = 64 << 10;
constexpr orvanel::TextBounds kVersionsTextBounds{1000, 1024};

} // namespace

// The pictures live in this static library: register them before use.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace orvanel {

TFWEB::TFWEB(const ContentBases &bases, QWidget *parent)
    : QWidget(parent), m_bases(bases), m_loadClock(std::make_shared<LoadClock>()),
      m_loadBudget(std::make_shared<LoadBudget>()),
      m_fetcher(httpIndexFetcher(bases, m_loadLimits, m_loadClock, m_loadBudget)) {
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

    pnBas1 = new SelectionScreen(m_bases.content);
    pnBas2 = new PlateScreen;
    pnBas2->setContentBase(m_bases.content);
    m_screens->addWidget(pnBas1);
    m_screens->addWidget(pnBas2);
    connect(pnBas2, &PlateScreen::rubricCountChanged, pnBas1, &SelectionScreen::showRubricCount);
    connect(pnBas2, &PlateScreen::failed, this,
            [this](const QString &message) { showFailure(this, message); });
    connectSwitching();

    m_search = new SearchPanel(this);
    connect(pnBas1, &SelectionScreen::searchAsked, this, &TFWEB::openSearch);
    connect(pnBas2, &PlateScreen::searchAsked, this, &TFWEB::openSearch);
    connect(m_search, &SearchPanel::hitOpened, this, &TFWEB::openSearchHit);
    makeShortcuts();
    new FocusRing(this);
}

void TFWEB::makeShortcuts() {
    // Window shortcuts: none of them reaches the window while a list's
    // pop-up is open (the pop-up is a window of its own).
    const auto on = [this](QKeySequence keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    on(QKeySequence::Find, [this] { openSearch(); });
    on(Qt::Key_F1, [this] { showShortcuts(); });
    for (View view : {View::Names, View::Classes, View::LegalPersons}) {
        on(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + int(view))),
           [this, view] { front()->pressViewButton(view); });
    }
    on(Qt::Key_F8, [this] { front()->pressAccessButton(); });
    for (const bool next : {false, true}) {
        on(QKeySequence(Qt::ALT | (next ? Qt::Key_Right : Qt::Key_Left)),
           [this, next] { front()->pressPageButton(next); });
    }
    const auto nextTab = [this](int step) {
        if (!m_bPage2)
            pnBas1->showNextTab(step);
    };
    on(QKeySequence(Qt::CTRL | Qt::Key_Tab), [nextTab] { nextTab(1); });
    // Shift+Tab arrives as Backtab, with or without Shift among the modifiers.
    on(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [nextTab] { nextTab(-1); });
    on(QKeySequence(Qt::CTRL | Qt::Key_Backtab), [nextTab] { nextTab(-1); });
}

void TFWEB::showShortcuts() {
    if (findChild<ShortcutsHelp *>())
        return;
    auto *help = new ShortcutsHelp(this);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->open();
}

TFWEB::~TFWEB() {
    delete m_splash;
}

void TFWEB::connectSwitching() {
    connect(pnBas1, &SelectionScreen::viewAsked, this, [this](View view) {
        (this->*byView(view, &TFWEB::xbt1N, &TFWEB::xbt1L, &TFWEB::xbt1O))();
    });
    connect(pnBas1, &SelectionScreen::plateScreenAsked, this, &TFWEB::xbtAcc2);
    connect(pnBas2, &PlateScreen::viewAsked, this, [this](View view) {
        (this->*byView(view, &TFWEB::xbt2N, &TFWEB::xbt2L, &TFWEB::xbt2O))();
    });
    connect(pnBas2, &PlateScreen::selectionScreenAsked, this, &TFWEB::xbtAcc1);
}

void TFWEB::setIndexFetcher(IndexFetcher fetcher) {
    m_fetcher = std::move(fetcher);
}

void TFWEB::setLoadLimits(const FetchLimits &own, const LoadDeadline &deadline) {
    m_loadLimits = own;
    m_loadClock->setDeadline(deadline);
    m_fetcher = httpIndexFetcher(m_bases, m_loadLimits, m_loadClock, m_loadBudget);
}

void TFWEB::setLoadStepObserver(std::function<void(int)> observer) {
    m_stepObserver = std::move(observer);
}

QList<WebPane *> TFWEB::webPanes() const {
    return pnBas1->webPanes();
}

void TFWEB::start() {
    m_bPage2 = false;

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

    pnBas1->setSystemInfo(ReadSystemInfo());
    sharePictures();
    pnBas2->hidePageTabs();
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
    AjoutBases(m_index, m_fetcher, *m_decoder, hooks, m_loadBudget.get());

    m_screens->setCurrentWidget(pnBas1);
    pnBas1->showFirstPages(m_bases.site, m_bases.content);

    // The search's own index is built from the lists just loaded, off the UI
    // thread once the window is on screen (or at the first query, if sooner).
    m_search->setIndexSource([data = m_index] { return SearchIndex::build(data); });

    setWindowTitle(QString::fromUtf16(captions::kCaption));
    m_loadClock->setWaitObserver({});
    delete m_splash;
    m_splash = nullptr;
    // The held panes draw through OpenGL (a QQuickWidget each), and the window
    // must be made for it before it first shows: they show only after its
    // first paint (see paintEvent), and showing them in a window made without
    // it would have the window system make it anew, which loses its maximised
    // state. A hidden QQuickWidget tells so (and leaves the window as it is
    // where the platform has no OpenGL). It is made once the splash has gone:
    // made before the splash, under openbox, it left the splash unpainted.
    (new QQuickWidget(this))->hide();
    pnBas1->showAlphabeticalTab();
    pnBas1->focusFirstList();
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

void TFWEB::sharePictures() {
    const SelectionScreen::Pictures pictures = pnBas1->sharePictures();
    pnBas2->sharePictures(pictures.header, pictures.banner);
}

void TFWEB::checkAvailableVersion() {
    QStringList lines;
    try {
        FetchLimits limits = m_loadClock->limitsFor(m_loadLimits);
        limits.maxBodyBytes = qMin(limits.maxBodyBytes, kVersionsBodyLimit);
        limits.textBounds = kVersionsTextBounds;
        const FetchResult list =
            FetchStreamResult(m_bases.site + QStringLiteral("logiciels/versions.txt"), limits);
        if (list.end != FetchEnd::TooLarge)
            lines = readTextLines(list.body);
    } catch (...) {
        // An unreachable list only leaves the available version empty.
        lines.clear();
    }
    m_vversdis = findAvailableVersion(lines);
    pnBas1->setAvailableVersion(m_vversdis);
}

QWidget *TFWEB::frontScreen() const {
    return m_screens->currentWidget();
}

Screen *TFWEB::front() const {
    if (m_bPage2)
        return pnBas2;
    return pnBas1;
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
    if (m_search->isVisible())
        m_search->place();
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
    QTimer::singleShot(0, this, &TFWEB::releasePanes);
}

void TFWEB::releasePanes() {
    // What is on screen loads first. The panes in tabs not chosen yet wait
    // until those pages have loaded, or until their tab is chosen: loading
    // them at the same time would only slow the first pages.
    QList<QPointer<WebPane>> later;
    QList<WebPane *> first;
    for (WebPane *pane : webPanes()) {
        if (pane->parentWidget() && pane->parentWidget()->isVisibleTo(this))
            first.append(pane);
        else
            later.append(pane);
    }
    // The search's index is built then too, off the UI thread.
    const auto releaseLater = [this, later] {
        for (WebPane *pane : later)
            if (pane)
                pane->release();
        m_search->prepareIndex();
    };
    for (WebPane *pane : later)
        pane->releaseWhenShown();
    auto loading = std::make_shared<int>(0);
    for (WebPane *pane : first) {
        if (pane->hasWaitingPages()) {
            ++*loading;
            connect(
                pane, &QWebEngineView::loadFinished, this,
                [loading, releaseLater] {
                    if (--*loading == 0)
                        releaseLater();
                },
                Qt::SingleShotConnection);
        }
        pane->release();
    }
    if (*loading == 0)
        releaseLater();
}

bool TFWEB::focusNextPrevChild(bool next) {
    if (m_search->isVisible() && moveFocusAlong(m_search->focusOrder(), next))
        return true;
    return moveFocusAlong(front()->focusOrder(), next) || QWidget::focusNextPrevChild(next);
}

void TFWEB::closeEvent(QCloseEvent *event) {
    // FormClose: the alphabets go with the window.
    m_decoder.reset();
    QWidget::closeEvent(event);
}

// Which screen is in front, which view shows on it: each screen runs its
// own views.

// After each change of screen or view, the keyboard is on the view's first list.

void TFWEB::xbt1N() {
    pnBas1->showView(View::Names);
    pnBas1->focusFirstList();
}

void TFWEB::xbt1L() {
    pnBas1->showView(View::Classes);
    pnBas1->focusFirstList();
}

void TFWEB::xbt1O() {
    pnBas1->showView(View::LegalPersons);
    pnBas1->focusFirstList();
}

void TFWEB::xbtAcc2() {
    m_bPage2 = true;
    m_screens->setCurrentWidget(pnBas2);
    pnBas2->open();
    pnBas2->focusFirstList();
}

void TFWEB::xbtAcc1() {
    m_bPage2 = false;
    m_screens->setCurrentWidget(pnBas1);
    pnBas1->focusFirstList();
}

void TFWEB::xbt2N() {
    pnBas2->showView(View::Names);
    pnBas2->focusFirstList();
}

void TFWEB::xbt2L() {
    pnBas2->showView(View::Classes);
    pnBas2->focusFirstList();
}

void TFWEB::xbt2O() {
    pnBas2->showView(View::LegalPersons);
    pnBas2->focusFirstList();
}

void TFWEB::FormResize() {
    // The selection screen has nothing to rebuild.
    if (m_bPage2)
        pnBas2->rebuildGrid();
}

void TFWEB::cb2ligneChange() {
    pnBas2->rebuildGrid();
}

void TFWEB::openSearch() {
    m_search->open();
}

void TFWEB::openSearchHit(const SearchHit &hit) {
    const View view = hit.kind() == RecordKind::Name        ? View::Names
                      : hit.kind() == RecordKind::Community ? View::LegalPersons
                                                            : View::Classes;
    // The view button's own handler, when the view is not the one shown.
    if (front()->view() != view)
        front()->pressViewButton(view);
    if (view == View::Names)
        front()->chooseName(nameChoiceOf(m_index, hit.target().line));
    else
        front()->chooseRow(view, hit.fields());
    front()->focusFirstList();
}

int TFWEB::lecran() const {
    return int(pnBas2->view());
}

} // namespace orvanel
